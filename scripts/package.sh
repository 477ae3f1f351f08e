#!/usr/bin/env bash
# Builds the Debian package build-package/rotorcave_<version>_amd64.deb:
# the program in /usr/games, its data in /usr/share/games/rotorcave, the
# desktop entry, icons, metainfo, man page and notices, its dependencies
# worked out from the binary (dpkg-shlibdeps). Then checks it with lintian
# when lintian is there.
#
#   scripts/package.sh [build dir]     (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
# Built as Debian builds its packages: hardened, optimised, stripped.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DROTORCAVE_DEBIAN_LAYOUT=ON -DROTORCAVE_TESTS=OFF -DROTORCAVE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/rotorcave_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/rotorcave_*_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
if command -v lintian >/dev/null; then
    # Errors fail the build; what lintian says besides is explained in the
    # README.
    lintian --fail-on error --info "$deb" || {
        echo "lintian found errors in $deb"
        exit 1
    }
fi
