#!/usr/bin/env bash
# Builds Rotor Cave for the browser into build-web/ and serves the page on
# http://127.0.0.1:8000/, gzip-compressed (Ctrl+C stops it).
#   scripts/web.sh            build, then serve
#   scripts/web.sh --build    build only
# The data comes from the native build (build/data), made here if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
# Debian's emscripten runs its JavaScript helpers with the system Node.js.
export NODE_PATH=/usr/share/nodejs
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target gamedata icons
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DROTORCAVE_WEB_DATA="$PWD/build/data" >/dev/null
cmake --build build-web -j"$(nproc)"
[ "${1:-}" = "--build" ] && exit 0
exec python3 scripts/web_serve.py --port 8000 --bind 127.0.0.1 build-web/page
