#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, a few at a time, each
# on a copy of its seed corpus. Fails when any target finds a crash, leak or hang.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=${1:?build directory}
seconds=${2:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t targets < <(find "$build/bin" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/bin: build with -DVELTRAND_FUZZ=ON first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
parallel=$(( $(nproc) / 2 )); [ "$parallel" -ge 1 ] || parallel=1
status=0
run_one() {
  local bin=$1 name corpus
  name=$(basename "$bin")
  corpus=$work/$name
  mkdir -p "$corpus"
  # Seeds: fuzz/<folder>/corpus/, where the target's folder is named after it.
  # A target that reads the same format as another names it in fuzz/<folder>/seeds
  # and starts from that one's corpus too.
  local folders=("${name#fuzz_}") more=()
  if [ -f "$top/fuzz/${name#fuzz_}/seeds" ]; then
    read -r -a more <"$top/fuzz/${name#fuzz_}/seeds"
    folders+=("${more[@]}")
  fi
  for folder in "${folders[@]}"; do
    for seeds in "$top"/fuzz/*/corpus-"$folder" "$top"/fuzz/"$folder"/corpus; do
      [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    done
  done
  # A target's own libFuzzer flags: fuzz/<folder>/libfuzzer.flags, one line.
  local flags=()
  if [ -f "$top/fuzz/${name#fuzz_}/libfuzzer.flags" ]; then
    read -r -a flags <"$top/fuzz/${name#fuzz_}/libfuzzer.flags"
  fi
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${flags[@]}" \
       -artifact_prefix="$work/$name-" "$corpus" >"$work/$name.log" 2>&1; then
    echo "$name: $(grep -E '^#[0-9]+.*DONE' "$work/$name.log" | tail -1)"
  else
    echo "$name: FAILED"; tail -40 "$work/$name.log"; return 1
  fi
}
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do wait -n || status=1; running=$((running - 1)); done
exit $status
