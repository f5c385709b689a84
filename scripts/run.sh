#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program in a window on the
# bundled sample data (in build/run/sample, so the repository stays clean).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
export BUILD_DIR=${BUILD_DIR:-$top/build/run}
"$top/scripts/build.sh"
bin=$BUILD_DIR/bin
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: this machine has no window system to open VELTRAND's window in."
  echo "Without a display, drive the program headless with a script:"
  echo "  $bin/veltrand-sim SCRIPT   (see README.md, 'Running without a display')"
  exit 1
fi
if [ -x "$bin/veltrand" ]; then
  work=$BUILD_DIR/sample
  mkdir -p "$work"
  for f in VELTRAND.DAT VELTRAND.PDT; do
    [ -f "$top/data/$f" ] && cp -f "$top/data/$f" "$work/"
    [ -f "$BUILD_DIR/data/$f" ] && cp -f "$BUILD_DIR/data/$f" "$work/"
  done
  cd "$work"
  exec "$bin/veltrand"
fi
exec "$bin/veltrand-testcard"
