#!/usr/bin/env bash
# Fuzzes the timetable reader for SECONDS (default 120) with libFuzzer, then the
# spreadsheet readers (.xlsx, .xls and .csv) and the school JSON reader for half as long each.
# Seeds: the fixtures, the sample school and the benchmark schools (bench/schools)
# imported; for the spreadsheets the sheet fixtures, the template and exported workbooks
# (for .xls those LibreOffice saved, tests/fuzz/xls-seeds); for the JSON reader the
# benchmark schools and every timetable seed dumped.
# A finding is left in build-fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVEX_FUZZ=ON -DZORVEX_WITH_GUI=OFF -DZORVEX_BUILD_TESTS=OFF -DZORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_edu_reader fuzz_xlsx_reader fuzz_xls_reader fuzz_csv_reader fuzz_school_json \
  zorvex-cli

corpus=build-fuzz/corpus
mkdir -p "$corpus" build-fuzz/findings
cp tests/data/*.edu examples/*.edu "$corpus"/ 2>/dev/null || true
for school in bench/schools/real/*.json bench/schools/constrained/*.json; do
  [[ -f "$school" ]] || continue
  build-fuzz/src/cli/zorvex-cli import "$school" -o "$corpus/$(basename "$school" .json).edu" --allow-refused \
    >/dev/null 2>&1 || true
done
build-fuzz/tests/fuzz/fuzz_edu_reader "$corpus" -max_total_time="$seconds" -max_len=65536 \
  -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2>&1 | tail -n 25

for kind in xlsx csv; do
  sheets=build-fuzz/corpus-$kind
  mkdir -p "$sheets"
  cp tests/data/sheets/*."$kind" "$sheets"/
  [[ $kind == xlsx ]] && cp examples/*.xlsx "$sheets"/
  for school in "$corpus"/*.edu; do
    if [[ $kind == xlsx ]]; then
      build-fuzz/src/cli/zorvex-cli export "$school" --xlsx "$sheets/$(basename "$school" .edu).xlsx" >/dev/null 2>&1 || true
    else
      build-fuzz/src/cli/zorvex-cli export "$school" --csv "$sheets/tmp" >/dev/null 2>&1 \
        && mv "$sheets/tmp/教学任务.csv" "$sheets/$(basename "$school" .edu).csv" || true
      rm -rf "$sheets/tmp"
    fi
  done
  build-fuzz/tests/fuzz/fuzz_${kind}_reader "$sheets" -max_total_time="$((seconds / 2))" -max_len=262144 \
    -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2>&1 | tail -n 12
done

# .xls is read by libfreexl, a C library, in a child process, since it dies on some damaged files; the
# target checks that the program's side answers whatever the child does (the child's own deaths print
# sanitizer reports here and are no finding).
xls=build-fuzz/corpus-xls
mkdir -p "$xls"
cp tests/data/sheets/*.xls tests/fuzz/xls-seeds/*.xls "$xls"/
build-fuzz/tests/fuzz/fuzz_xls_reader "$xls" -max_total_time="$((seconds / 2))" -max_len=262144 \
  -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2>&1 | tail -n 12

json_corpus=build-fuzz/corpus-json
mkdir -p "$json_corpus"
cp bench/schools/real/*.json bench/schools/constrained/*.json "$json_corpus"/ 2>/dev/null || true
for timetable in "$corpus"/*.edu; do
  build-fuzz/src/cli/zorvex-cli dump "$timetable" >"$json_corpus/$(basename "$timetable" .edu).json" 2>/dev/null || true
done
build-fuzz/tests/fuzz/fuzz_school_json "$json_corpus" -max_total_time="$((seconds / 2))" -max_len=65536 \
  -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2>&1 | tail -n 12
