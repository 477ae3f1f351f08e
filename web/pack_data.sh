#!/usr/bin/env bash
# The game's data and fonts, packed for the page's file system: the data
# under /game, the fonts under /fonts (see settings.cmake). Writes
# rotorcave-data.js (emscripten's file packager's loader) and
# rotorcave.data.gz, which the page unpacks itself, into <page dir>.
#   pack_data.sh <data dir> <page dir> <emscripten dir> <hershey dir> <extra glyph dir> <console font .psf.gz>
set -euo pipefail
data=$1 page=$2 emscripten=$3 hershey=$4 extra=$5 console_font=$6
[ -f "$data/levels.inf" ] || [ -d "$data/images" ] || { echo "pack_data: no game data in $data" >&2; exit 2; }
mkdir -p "$page"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/fonts/hershey" "$stage/fonts/extra"
cp "$hershey/futural.jhf" "$hershey/cyrillic.jhf" "$hershey/cyrilc_1.jhf" "$stage/fonts/hershey/"
cp "$extra"/*.jhf "$stage/fonts/extra/"
gzip -dc "$console_font" >"$stage/fonts/console.psf"
cp -r "$data" "$stage/game"
(cd "$stage" && python3 "$emscripten/tools/file_packager.py" rotorcave.data \
    --preload game@/game fonts@/fonts --js-output=rotorcave-data.js 2>/dev/null)
gzip -9 -n -c "$stage/rotorcave.data" >"$page/rotorcave.data.gz"
cp "$stage/rotorcave-data.js" "$page/rotorcave-data.js"
