#!/usr/bin/env bash
# Builds the program and starts it on the bundled sample school.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
sample=examples/sample-school.edu
if [[ -x build/src/app/zorvex ]]; then
  exec build/src/app/zorvex "$sample"
fi
# Until the window exists the sample school is shown through the command line.
build/src/cli/zorvex-cli info "$sample"
