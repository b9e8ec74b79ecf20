#!/usr/bin/env bash
# Whole-process times of zorvex-cli, as a user meets them: hyperfine, one
# warm-up, 20 runs, median. Writes the JSON of each command into OUT_DIR
# (default build-release/bench-json/process) for bench/write_results.py.
# Usage: bench/process_times.sh [ZORVEX_CLI] [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$root/build-release/src/cli/zorvex-cli}")
out=$(realpath -m "${2:-$root/build-release/bench-json/process}")
# The benchmark schools of the repository, unless $ZORVEX_BENCH_SCHOOLS names others.
schools=${ZORVEX_BENCH_SCHOOLS:-$root/bench/schools}
largest=$schools/real/na-nehale-secondary.json
# The largest school with rules: its rules go into the file's extension block.
rules_school=$schools/rules/hu-bethlen-0809-rules.json
sample=$root/examples/sample-school.edu
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)" >&2; exit 1; }
[[ -x $cli ]] || { echo "no zorvex-cli at $cli" >&2; exit 1; }
[[ -f $largest ]] || { echo "no benchmark school at $largest" >&2; exit 1; }
[[ -f $rules_school ]] || { echo "no benchmark school at $rules_school" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|command: the name becomes the row of the table.
commands=(
  "info sample-school|$cli info $sample"
  "quality sample-school|$cli quality $sample"
  "schedule na-nehale-secondary|$cli schedule $largest -o $work/s.edu"
  "schedule --complete --balance na-nehale-secondary|$cli schedule $largest --complete --balance -o $work/b.edu"
  "export --png master sample-school|$cli export $sample --png $work/m.png --size 1920x1040"
  "import-sheet tasks.xlsx|$cli import-sheet $root/tests/data/sheets/tasks.xlsx -o $work/t.edu"
  "export --xlsx sample-school|$cli export $sample --xlsx $work/s.xlsx"
  "import hu-bethlen-0809-rules|$cli import $rules_school --allow-refused -o $work/r.edu"
  "dump hu-bethlen-0809-rules.edu|$cli dump $work/r.edu"
)
for entry in "${commands[@]}"; do
  name=${entry%%|*}
  file=$out/$(echo "$name" | tr -c 'A-Za-z0-9-' '_').json
  hyperfine --warmup 1 --runs 20 -N --command-name "$name" --export-json "$file" "${entry#*|}" >/dev/null
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%s: median %.2f ms" % (r["command"], r["median"]*1000))' "$file"
done
