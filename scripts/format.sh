#!/usr/bin/env bash
# Formats every C++ source of the repository in place with the checked-in
# .clang-format; with --check, changes nothing and fails, naming the files,
# when one is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
mode=(-i)
if [[ "${1:-}" == "--check" ]]; then
  mode=(--dry-run -Werror)
elif [[ $# -gt 0 ]]; then
  echo "usage: scripts/format.sh [--check]" >&2
  exit 2
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if ! clang-format "${mode[@]}" "${files[@]}"; then
  echo "Not formatted: run scripts/format.sh and commit the result." >&2
  exit 1
fi
