#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it
# with the arguments given (scripts/play.sh --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target rotorcave gamedata
exec build/rotorcave "$@"
