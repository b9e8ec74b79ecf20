#!/usr/bin/env bash
# Builds everything and runs every test (arguments go to CMake's configure
# step, e.g. -DZORVEX_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh "$@"
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
