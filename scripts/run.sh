#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program in a window on the
# bundled sample data (in build/run/sample, so the repository stays clean).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
export BUILD_DIR=${BUILD_DIR:-$top/build/run}
TARGETS="veltrand veltrand-sim veltrand-testcard printer_table dist" "$top/scripts/build.sh" -DVELTRAND_BENCH=OFF
bin=$BUILD_DIR/bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: this machine has no window system to open VELTRAND's window in."
  echo "Without a display, drive the program headless with a script:"
  echo "  $bin/veltrand-sim SCRIPT   (see README.md, 'Running without a display')"
  exit 1
fi
work=$BUILD_DIR/sample
mkdir -p "$work"
cp -f "$BUILD_DIR/data/VELTRAND.DAT" "$BUILD_DIR/data/VELTRAND.PDT" "$work/"
cd "$work"
exec "$bin/veltrand"
