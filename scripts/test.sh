#!/usr/bin/env bash
# Installs what is missing, builds from scratch (any compiler warning stops the
# build) and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
export BUILD_DIR=${BUILD_DIR:-$top/build/test}
rm -rf "$BUILD_DIR"
"$top/scripts/build.sh" -DVELTRAND_WERROR=ON "$@"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
