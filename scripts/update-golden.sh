#!/usr/bin/env bash
# Makes the kept outputs in tests/golden/out again, for a change that is meant to alter what the program writes.
# Every input (test files, examples, fuzz corpora, generated PDF statements, tests/golden/inputs) is converted by
# the real program on a fixed day in a private settings folder; look at `git diff tests/golden` before committing.
# Usage: scripts/update-golden.sh [BUILD_DIR]   (a build configured with -DQUORBLE_BUILD_TESTS=ON; default build-asan)
# The benchmark inputs are bench/make_statements.py's output at a small size:
#   make_statements.py ofx 600, qif 600, ofx-accounts 40, rules 2000.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
cmake --build "$build" --target quorble TestGoldenOutputs
export QUORBLE_GOLDEN_UPDATE=1 LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE= TZ=America/New_York \
    QT_QPA_PLATFORM=offscreen QUORBLE_TEST_DATA="$PWD/tests/data"
"$build/tests/e2e/TestGoldenOutputs" -silent
git status --short tests/golden
