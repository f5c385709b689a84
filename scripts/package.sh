#!/usr/bin/env bash
# Installs what is missing, builds the programs for installing and makes the
# Debian package build/package/veltrand_<version>_<arch>.deb (cpack), which
# installs with: sudo apt-get install ./build/package/veltrand_*.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
export BUILD_DIR=${BUILD_DIR:-$top/build/package}
BUILD_TYPE=${BUILD_TYPE:-Release} "$top/scripts/build.sh" -DVELTRAND_BENCH=OFF -DVELTRAND_TESTS=OFF
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
ls "$BUILD_DIR"/veltrand_*.deb
