#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (Release, installed under /usr, dependencies from dpkg-shlibdeps)
# and checks it with lintian, which must report no error. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORBLE_BUILD_TESTS=OFF -DQUORBLE_BUILD_BENCH=OFF -DQUORBLE_SERVER_OVERRIDE=OFF "${launcher[@]}" >/dev/null
cmake --build build-deb -j "${QUORBLE_JOBS:-$(nproc)}"
rm -f build-deb/quorble_*.deb
(cd build-deb && cpack -G DEB >/dev/null)

deb=$(ls build-deb/quorble_*.deb)
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Installed-Size\|Version\):/\1:/p'
# Warnings and informational tags are shown; errors fail the build.
lintian --fail-on error --display-info "$deb"
echo "$deb"
