#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/,
# and runs the whole suite through CTest (unit, GUI, end-to-end and fuzz-corpus replays).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-core-deps.sh
./scripts/format.sh --check

# A compiler cache, when present, makes a second clone's build quick.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

werror=OFF
if [ "${CI:-}" = "true" ]; then
    werror=ON
fi

cmake -S . -B build-asan -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DQUORBLE_SANITIZE="address;undefined" \
    -DQUORBLE_WERROR="$werror" \
    -DQUORBLE_BUILD_TESTS=ON \
    -DQUORBLE_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-asan

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd build-asan
ctest --output-on-failure -j "$(nproc)" "$@"
