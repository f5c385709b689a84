#!/usr/bin/env bash
# The windowed program under Xvfb on a screen without a GPU (1366 x 768 unless
# SCREEN says otherwise), in its window or, with "full", in full screen after
# Alt+Enter: its resident memory, the processor time of its start, of each PgDn
# on PLOT DUAL and of ten seconds left alone, against the goals (under 30 MB,
# under 5 ms a PgDn, no processor time when idle). Exit code 1 when a goal is
# missed.
#
#   bench/window/window_bench.sh [BUILD_DIR] [PGDN_COUNT] [SCREEN] [full]
#   bench/window/window_bench.sh build 100 1920x1080 full
#
# Needs the packages xvfb and xdotool (scripts/packages.txt).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build/test}" && pwd)
count=${2:-100}
screen=${3:-1366x768}
full=${4:-}
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "window_bench: SCREEN must be WIDTHxHEIGHT, not $screen"; exit 2; }
[ -z "$full" ] || [ "$full" = full ] || { echo "window_bench: the fourth argument is \"full\" or nothing"; exit 2; }
program=$build/bin/veltrand
for need in Xvfb xdotool; do
  command -v "$need" >/dev/null || { echo "window_bench: $need is missing (scripts/setup.sh)"; exit 2; }
done
[ -x "$program" ] || { echo "window_bench: $program is not built"; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {  # the program first, then its display
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/data/VELTRAND.DAT" "$build/data/VELTRAND.PDT" "$work/"

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=:$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# SDL_RENDER_DRIVER=opengl in the environment measures SDL's own choice instead.
(cd "$work" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program") &
pid=$!
pids+=($pid)
window=$(timeout 10 xdotool search --sync --name '^VELTRAND$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Waits until the program has used no processor time for half a second.
settle() {
  local last now
  last=$(ticks)
  while sleep 0.5; now=$(ticks); [ "$now" != "$last" ]; do last=$now; done
}
ms() { awk -v t="$1" -v hz="$hz" -v n="${2:-1}" 'BEGIN { printf "%.2f", t * 1000 / hz / n }'; }

settle
start=$(ticks)
if [ -n "$full" ]; then
  xdotool key alt+Return
  # Xvfb has no window manager to give a full-screen window the whole screen: do its part.
  xdotool windowmove "$window" 0 0 windowsize "$window" "${screen%x*}" "${screen#*x}"
  settle
fi
xdotool key F2
settle
xdotool type m  # DUAL
settle
before=$(ticks)
for _ in $(seq "$count"); do
  xdotool key Next
  sleep 0.05
done
settle
pgdn=$(( $(ticks) - before ))
before=$(ticks)
sleep 10
idle=$(( $(ticks) - before ))
rss=$(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$pid/status")

echo "screen $screen${full:+, full screen}"
printf '%-34s %10s %10s\n' "measure" "value" "goal"
printf '%-34s %10s %10s\n' "resident memory, peak (MB)" "$rss" "< 30"
printf '%-34s %10s %10s\n' "start-up processor time (ms)" "$(ms "$start")" ""
printf '%-34s %10s %10s\n' "processor time a PgDn, DUAL (ms)" "$(ms "$pgdn" "$count")" "< 5"
printf '%-34s %10s %10s\n' "processor time idle 10 s (ms)" "$(ms "$idle")" "0"
awk -v rss="$rss" -v pg="$(ms "$pgdn" "$count")" -v idle="$idle" \
  'BEGIN { exit !(rss < 30 && pg < 5 && idle == 0) }' || { echo "window_bench: a goal is missed"; exit 1; }
