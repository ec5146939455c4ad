#!/usr/bin/env bash
# The long fuzz run: builds the fuzz targets in build/fuzz and runs each for SECONDS
# (default 600), JOBS at a time (default 4), going on from the corpus of earlier runs.
# The whole output (libFuzzer's final figures included) goes to build/fuzz/long.log;
# failing inputs land in build/fuzz/corpus/ as crash-*, leak-*, timeout-*.
#   tests/fuzz/long.sh [SECONDS] [JOBS] [CTEST-REGEX]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
jobs=${2:-4}
cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DSKY_FUZZ_TIMEOUT=$((seconds + 600)) >/dev/null
cmake --build build/fuzz --parallel "$jobs"
SKY_FUZZ_SECONDS=$seconds ctest --test-dir build/fuzz -V --output-on-failure --parallel "$jobs" \
  --timeout $((seconds + 600)) -R "${3:-.}" -O build/fuzz/long.log
