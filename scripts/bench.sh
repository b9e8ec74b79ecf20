#!/usr/bin/env bash
# Builds in Release and runs every benchmark program and the whole-process
# timings of zorvex-cli, writing the median figures to bench/RESULTS.md (the
# machine is noted at the top; bench/baseline.md, the figures from before the
# last speed work, is appended).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVEX_BUILD_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
mkdir -p build-release/bench-json
for program in build-release/bench/bench_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  name=$(basename "$program")
  echo "running $name"
  "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="build-release/bench-json/$name.json" --benchmark_out_format=json >/dev/null
done
bench/process_times.sh build-release/src/cli/zorvex-cli build-release/bench-json/process
python3 bench/write_results.py build-release/bench-json bench/RESULTS.md
echo "wrote bench/RESULTS.md"
