#!/usr/bin/env bash
# Fails when the build reads a file from the system that no package of
# scripts/packages.txt brings onto a fresh machine.
#
# Configures a scratch build (nothing is compiled) and takes every file CMake
# found by path: the FILEPATH entries of its cache (fonts, libraries, programs
# the tests run, the tool chain) and the package configuration files behind the
# <Package>_DIR entries and the pkg-config modules. Each must belong (dpkg -S)
# to a listed package or to a package that a listed one depends on, directly or
# not, or to the base system; otherwise the file and the package that owns it
# on this machine are named and the check fails.
#
# Usage: scripts/check-packages.sh [extra cmake arguments]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -S "$top" -B "$scratch" -DVELTRAND_BENCH=ON -DVELTRAND_SDL=ON "$@" >/dev/null
cache=$scratch/CMakeCache.txt

# ---- the files the configured build reads from outside the repository ----
files=()
while IFS= read -r value; do files+=("$value"); done < <(
  sed -n -E 's/^[A-Za-z0-9_.+-]+:FILEPATH=(\/.*)$/\1/p' "$cache")
while IFS= read -r dir; do
  for config in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
    [ -f "$config" ] && files+=("$config")
  done
done < <(sed -n -E 's/^[A-Za-z0-9_]+_DIR:PATH=(\/.*)$/\1/p' "$cache")
pkg_config=$(sed -n -E 's/^PKG_CONFIG_EXECUTABLE:FILEPATH=(.*)$/\1/p' "$cache")
if [ -n "$pkg_config" ]; then
  while IFS= read -r module; do
    pc_dir=$("$pkg_config" --variable=pcfiledir "$module" 2>/dev/null || true)
    [ -f "$pc_dir/$module.pc" ] && files+=("$pc_dir/$module.pc")
  done < <(sed -n -E 's/^[A-Za-z0-9_]+_MODULE_NAME:INTERNAL=(.*)$/\1/p' "$cache")
fi

# ---- the packages a fresh machine has after scripts/setup.sh ----
mapfile -t listed < <(grep -v -E '^\s*(#|$)' "$top/scripts/packages.txt")
declare -A available=()
while IFS= read -r pkg; do available[${pkg%%:*}]=1; done < <(
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null | grep -E '^[a-z0-9]'
  dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' |
    awk '$2 == "yes" || $3 == "required" { print $1 }')

# The package that owns a file: dpkg knows a file by the path its package
# installed it under, which after the /usr merge may be the /lib form or the
# target of a link.
owner() {
  local path=$1 real candidates=()
  real=$(readlink -f "$path")
  candidates=("$path" "$real")
  for p in "$path" "$real"; do
    case $p in
      /usr/lib/*|/usr/bin/*|/usr/sbin/*) candidates+=("${p#/usr}") ;;
      /lib/*|/bin/*|/sbin/*) candidates+=("/usr$p") ;;
    esac
  done
  for p in "${candidates[@]}"; do
    local line
    if line=$(dpkg -S "$p" 2>/dev/null | grep -v '^diversion' | head -n 1) && [ -n "$line" ]; then
      echo "${line%%: *}" | tr ',' '\n' | sed 's/^ *//; s/:.*$//'
      return 0
    fi
  done
  return 1
}

failed=0
checked=0
for file in "${files[@]}"; do
  case $file in "$top"/*|"$scratch"/*) continue ;; esac
  [ -e "$file" ] || continue
  checked=$((checked + 1))
  if ! packages=$(owner "$file"); then
    echo "check-packages: $file belongs to no Debian package" >&2
    failed=1
    continue
  fi
  ok=0
  for pkg in $packages; do [ -n "${available[$pkg]:-}" ] && ok=1; done
  if [ $ok -eq 0 ]; then
    echo "check-packages: $file comes from package $(echo $packages | tr ' ' ','), which scripts/packages.txt does not bring" >&2
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "check-packages: all $checked files the build reads come from listed packages"
exit $failed
