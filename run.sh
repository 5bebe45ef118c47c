#!/usr/bin/env bash
# Installs what is missing, builds Release into build/, then starts Quorble with the given arguments:
#   ./run.sh                      opens the window
#   ./run.sh a.ofx b.qif out.qif  converts the statements into out.qif without a window
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBLE_BUILD_TESTS=OFF -DQUORBLE_BUILD_BENCH=OFF >/dev/null
cmake --build build --target quorble
exec ./build/quorble "$@"
