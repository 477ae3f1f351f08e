#!/usr/bin/env bash
# Records the demos of the five shipped levels again (tests/data/demos/):
# the level pilot of the data tests wins each level, headless, with the
# enemies taken out. Run it after the levels in data/ have changed.
#
#   scripts/record-demos.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_data gamedata
mkdir -p tests/data/demos
ROTORCAVE_RECORD_DEMOS=$(pwd)/tests/data/demos "$build/tests/test_data" \
    --gtest_filter='ShippedDemos.EachLevelWonIsReplayedExactly'
ls -l tests/data/demos
