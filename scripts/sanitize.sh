#!/usr/bin/env bash
# Builds the core and zorvex-cli with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs their tests (the window's tests run in the plain build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVEX_SANITIZE=ON \
  -DZORVEX_WITH_GUI=OFF -DZORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$(nproc)"
