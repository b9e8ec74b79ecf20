#!/usr/bin/env bash
# Builds the Debian package build-package/zorvex_<version>_amd64.deb: a release
# build with Debian's hardening flags into build-package/, the manual's pictures
# taken from that build (scripts/manual-pictures.sh), then CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-dev: dpkg-shlibdeps and dpkg-buildflags; the rest takes the manual's pictures.
scripts/install-deps.sh dpkg-dev file xdotool imagemagick x11-utils

# Debian's compiler and linker flags (optimisation, stack protector, fortify,
# relro/bindnow), as a package built by Debian's own tools would get them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-package -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DZORVEX_BUILD_TESTS=OFF -DZORVEX_BUILD_BENCH=OFF \
  -DZORVEX_MANUAL_PICTURES="$PWD/build-package/manual-pictures" >/dev/null
cmake --build build-package -j"$(nproc)"
scripts/manual-pictures.sh build-package/src/app/zorvex build-package/manual-pictures
rm -f build-package/zorvex_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/zorvex_*.deb
