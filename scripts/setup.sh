#!/usr/bin/env bash
# Installs what Rotor Cave needs to build, play and test, from Debian 12
# packages, when any of it is missing. Needs root or sudo for the install.
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev zlib1g-dev hershey-fonts-data
          console-setup-linux libgtest-dev libbenchmark-dev)
if [ "${1:-}" = "--test" ]; then
    # The tests of the real window, its sound, the fuzzers and the checkers;
    # the checkers of the Debian package and its desktop files.
    packages+=(xvfb xdotool imagemagick x11-utils clang-14 libfuzzer-14-dev clang-tidy cppcheck
               lintian desktop-file-utils appstream)
fi
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--web" ]; then
    # The web page's build, and the browser its tests drive. Node.js (with
    # npm) comes with the machine; Debian's npm is only wanted without it.
    packages+=(emscripten chromium nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
