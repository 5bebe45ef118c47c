#!/usr/bin/env bash
# Builds the benchmarks in Release into build-bench/ and runs them (see bench/README.md).
# Extra arguments go to every benchmark program, e.g. --benchmark_format=json.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBLE_BUILD_TESTS=OFF \
    -DQUORBLE_BUILD_GUI=OFF -DQUORBLE_BUILD_BENCH=ON >/dev/null
nice cmake --build build-bench --target bench_qif_writer bench_model_memory bench_pdf bench_row_fill \
    bench_review_tools bench_text_convert quorble

nice ./build-bench/bench/bench_qif_writer "$@"
nice ./build-bench/bench/bench_model_memory "$@"
nice ./build-bench/bench/bench_pdf "$@"
nice ./build-bench/bench/bench_row_fill "$@"
nice ./build-bench/bench/bench_review_tools "$@"
nice bench/readers.sh build-bench
