#!/usr/bin/env bash
# The game's data, fonts and all, packed for the page's file system under
# /game. Writes rotorcave-data.js (emscripten's file packager's loader) and
# rotorcave.data.gz, which the page unpacks itself, into <page dir>.
#   pack_data.sh <data dir> <page dir> <emscripten dir>
set -euo pipefail
data=$1 page=$2 emscripten=$3
[ -f "$data/levels.inf" ] || [ -d "$data/images" ] || { echo "pack_data: no game data in $data" >&2; exit 2; }
mkdir -p "$page"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -r "$data" "$stage/game"
# The page's zlib reads files as they stand (zlib/zlib.h): the console font
# goes in unpacked, under its usual name.
for font in "$stage"/game/fonts/*.psf.gz; do
    [ -f "$font" ] || continue
    gzip -dc "$font" >"$font.unpacked"
    mv "$font.unpacked" "$font"
done
(cd "$stage" && python3 "$emscripten/tools/file_packager.py" rotorcave.data \
    --preload game@/game --js-output=rotorcave-data.js 2>/dev/null)
gzip -9 -n -c "$stage/rotorcave.data" >"$page/rotorcave.data.gz"
cp "$stage/rotorcave-data.js" "$page/rotorcave-data.js"
# The page offline (service_worker.js): sw.js with every file of the page
# and a version made from all of them.
here=$(dirname "${BASH_SOURCE[0]}")
files=$(cd "$page" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$page" && printf '%s\n' "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' "./" $files | sed 's/.*/"&"/' | paste -sd, -)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" "$here/service_worker.js" >"$page/sw.js"
