#!/usr/bin/env bash
# The Debian package of this build, as a packager checks it: made twice with
# one SOURCE_DATE_EPOCH it is the same bytes; lintian finds no error and no
# warning; its fields say version 2.0.0-1, the builder of DEBFULLNAME and
# DEBEMAIL, Suggests: cups; it holds the documentation under
# /usr/share/doc/veltrand and leaves the installer (and ncurses) out.
# Usage: package.sh CPACK BUILD WORK
set -euo pipefail
cpack=$1 build=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export SOURCE_DATE_EPOCH=1767225600 DEBFULLNAME="VELTRAND Tester" DEBEMAIL=tester@example.org
fail() { echo "FAIL: $*"; exit 1; }

for copy in one two; do
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/$copy" >"$work/$copy.log" 2>&1 ||
    { cat "$work/$copy.log"; fail "cpack failed"; }
done
deb=$(ls "$work"/one/veltrand_*.deb)
[ "$(basename "$deb")" = "veltrand_2.0.0-1_$(dpkg --print-architecture).deb" ] || fail "package named $(basename "$deb")"
one=$(sha256sum <"$deb") two=$(sha256sum <"$work"/two/veltrand_*.deb)
[ "$one" = "$two" ] || fail "two packages of one build differ: $one and $two"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = 2.0.0-1 ] || fail "Version: $(field Version)"
[ "$(field Maintainer)" = "VELTRAND Tester <tester@example.org>" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Suggests)" = cups ] || fail "Suggests: $(field Suggests)"
! field Depends | grep -q ncurses || fail "depends on ncurses: $(field Depends)"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
desktop=""  # what the desktop needs, with the windowed program only
grep -qx /usr/bin/veltrand "$work/files" && desktop="/usr/share/metainfo/org.veltrand.veltrand.metainfo.xml
  /usr/share/applications/veltrand.desktop /usr/share/mime/packages/veltrand.xml"
for file in /usr/share/doc/veltrand/copyright /usr/share/doc/veltrand/changelog.Debian.gz \
            /usr/share/doc/veltrand/MANUAL.TXT /usr/share/doc/veltrand/ORDER.TXT $desktop; do
  grep -qx "$file" "$work/files" || fail "$file is not in the package"
done
! grep -e veltrand-install "$work/files" || fail "the installer is in the package"
dpkg-deb -x "$deb" "$work/root"
zcat "$work/root/usr/share/doc/veltrand/changelog.Debian.gz" | head -1 | grep -qx 'veltrand (2.0.0-1) unstable; urgency=medium' ||
  fail "the changelog's first line is not this version's"
zcat "$work/root/usr/share/doc/veltrand/changelog.Debian.gz" | grep -q '^ -- VELTRAND Tester <tester@example.org>  Thu, 01 Jan 2026 00:00:00 +0000$' ||
  fail "the changelog is not signed by the builder at SOURCE_DATE_EPOCH"

lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
! grep -E '^[EW]: ' "$work/lintian" || fail "lintian has errors or warnings"
echo "the package $(basename "$deb") is the same twice and lintian-clean"
