#!/usr/bin/env bash
# Instructions spent in 均衡优化 (BalanceTimetable) on every benchmark school, counted by callgrind:
# on a shared machine the count is stable where wall times are not. Prints one line per school:
# name, instructions, same-day repeats and teacher gaps after 补排 + 均衡优化.
#   bench/balance_instructions.sh [BUILD_DIR] [FILTER]
set -euo pipefail
build=${1:-build}
filter=${2:-BM_CompleteBalance}
bench="$build/bench/bench_completion"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
names=$("$bench" --benchmark_list_tests=true --benchmark_filter="$filter")
printf '%-52s %14s %8s %6s\n' school instructions repeats gaps
for name in $names; do
    log=$(valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='zorvex::BalanceTimetable*' \
        "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0 2>&1)
    collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$log")
    repeats=$(sed -n 's/.*repeatsAfter=\([0-9.k]*\).*/\1/p' <<<"$log")
    gaps=$(sed -n 's/.*gapsAfter=\([0-9.k]*\).*/\1/p' <<<"$log")
    printf '%-52s %14s %8s %6s\n' "${name#BM_CompleteBalance/}" "$collected" "$repeats" "$gaps"
done
