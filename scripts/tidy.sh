#!/usr/bin/env bash
# Runs clang-tidy with the checked-in .clang-tidy over the core (the parts
# without Qt); any finding fails. Uses build/'s compile commands, configuring
# build/ first when it has none.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-tidy
[[ -f build/compile_commands.json ]] || cmake -S . -B build -G Ninja >/dev/null
core=(src/model src/scheduling src/exchange src/view/layout src/arrange_ui/slot_tree)
set +e
git ls-files -- "${core[@]/%//*.cpp}" \
  | xargs -P"$(nproc)" -n4 clang-tidy -p build --quiet --warnings-as-errors='*' 2>&1 \
  | grep -v "warnings generated\|^Suppressed \|^Use -header-filter"
status=${PIPESTATUS[1]}
set -e
[[ $status -eq 0 ]] || { echo "clang-tidy found faults in the core (see above)" >&2; exit 1; }
echo "clang-tidy: the core is clean"
