#!/usr/bin/env bash
# Installs what is missing, builds the programs for installing and makes the
# Debian package build/package/veltrand_<version>-<revision>_<arch>.deb (cpack),
# which installs with: sudo apt-get install ./build/package/veltrand_*.deb
#
# Built as Debian builds its packages: the compiler and linker flags of
# dpkg-buildflags (hardening: stack protector, fortify, relro and BIND_NOW; CMake
# reads no CPPFLAGS, so they join the compiler flags), the Maintainer field from
# DEBFULLNAME and DEBEMAIL (else the login name at the host name), and
# SOURCE_DATE_EPOCH from the last commit, so that two builds of one commit give
# the same package, byte for byte.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
export BUILD_DIR=${BUILD_DIR:-$top/build/package}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct 2>/dev/null || true)
fi
[ -n "${SOURCE_DATE_EPOCH:-}" ] && export SOURCE_DATE_EPOCH
# -ffile-prefix-map maps the folder dpkg-buildflags runs in: the top of the tree.
eval "$(cd "$top" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# The build folder is mapped too (the last map that fits wins), so that the
# programs' build IDs do not depend on where the build was made.
mkdir -p "$BUILD_DIR"
map="-ffile-prefix-map=$(cd "$BUILD_DIR" && pwd)=build"
# The build type "None" adds no flags of its own to those of dpkg-buildflags.
BUILD_TYPE=None "$top/scripts/build.sh" -DVELTRAND_BENCH=OFF -DVELTRAND_TESTS=OFF \
  "-DCMAKE_C_FLAGS=$CFLAGS $CPPFLAGS $map" "-DCMAKE_CXX_FLAGS=$CXXFLAGS $CPPFLAGS $map" \
  "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" "-DCMAKE_SHARED_LINKER_FLAGS=$LDFLAGS"
rm -f "$BUILD_DIR"/veltrand_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
ls "$BUILD_DIR"/veltrand_*.deb
