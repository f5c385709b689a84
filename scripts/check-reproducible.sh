#!/usr/bin/env bash
# Builds the Debian package twice from this commit, in two build folders, and
# fails unless both packages are the same bytes (scripts/package.sh takes
# SOURCE_DATE_EPOCH from the last commit and maps the folders out of the
# programs). Usage: scripts/check-reproducible.sh [SCRATCH_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-$top/build/reproducible}
rm -rf "$scratch"
for copy in one two; do
  BUILD_DIR=$scratch/$copy "$top/scripts/package.sh" >/dev/null
done
one=$(sha256sum "$scratch"/one/veltrand_*.deb | cut -d' ' -f1)
two=$(sha256sum "$scratch"/two/veltrand_*.deb | cut -d' ' -f1)
if [ "$one" != "$two" ]; then
  echo "two builds of one commit give different packages: $one and $two" >&2
  exit 1
fi
echo "two builds give the same package: $(basename "$scratch"/one/veltrand_*.deb) $one"
