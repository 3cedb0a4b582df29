#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR tree below the prefix /usr, as a packager does,
# and checks what lands there: every file, the shipped data byte for byte, the icon sizes,
# and the desktop entry, the metainfo and both manual pages through their validators.
#   check-install-tree.sh BUILD_DIR SOURCE_DIR TREE APP_ID
set -uo pipefail
build="$1" source="$2" tree="$3" id="$4"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$tree"
if ! DESTDIR="$tree" cmake --install "$build" --prefix /usr >"$tree.log" 2>&1; then
  cat "$tree.log"
  echo "FAIL: cmake --install"
  exit 1
fi
usr="$tree/usr"

expected=(
  bin/linkorb
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/48x48/apps/$id.png"
  "share/icons/hicolor/64x64/apps/$id.png"
  "share/icons/hicolor/128x128/apps/$id.png"
  "share/icons/hicolor/256x256/apps/$id.png"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/linkorb.1
  share/man/de/man1/linkorb.1
  share/doc/linkorb/copyright
  share/doc/linkorb/changelog.gz
)
for data in "$source"/data/*; do
  [ -f "$data" ] || continue
  name="$(basename "$data")"
  [ "$name" = INSTALL.CFG ] && continue
  expected+=("share/linkorb/$name")
  cmp -s "$data" "$usr/share/linkorb/$name" || fail "share/linkorb/$name differs from data/$name"
done
# Exactly these files, nothing beside them (no installer in bin, no INSTALL.CFG).
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
  fail "the installed files are not the expected ones"
[ -x "$usr/bin/linkorb" ] || fail "bin/linkorb is not executable"

# A PNG's width and height stand in its header, bytes 16 to 23, big-endian.
for size in 48 64 128 256; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width $height" = "$size $size" ] || fail "$png is ${width}x$height"
done

desktop="$usr/share/applications/$id.desktop"
for line in "Exec=linkorb" "Icon=$id" "Name=Linkorb" "Name[de]=Linkorb"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
for key in GenericName Comment Keywords; do
  grep -q "^$key=" "$desktop" && grep -q "^$key\[de\]=" "$desktop" || fail "the desktop entry lacks $key in English and German"
done
grep -q '^Categories=Network;.\+;$' "$desktop" || fail "the desktop entry's categories: $(grep ^Categories= "$desktop")"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not launch $id.desktop"

# The validators: output of any kind from desktop-file-validate is a finding.
out="$(desktop-file-validate "$desktop" 2>&1)" && [ -z "$out" ] || fail "desktop-file-validate: $out"
out="$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1)" ||
  fail "appstreamcli validate: $out"
for page in "$usr/share/man/man1/linkorb.1" "$usr/share/man/de/man1/linkorb.1"; do
  out="$(groff -man -ww -z "$page" 2>&1)" && [ -z "$out" ] || fail "groff -man -ww $page: $out"
done
grep -q "XDG_DATA_HOME/linkorb" "$usr/share/man/man1/linkorb.1" || fail "the manual page does not say where the data lie"
gzip -t "$usr/share/doc/linkorb/changelog.gz" || fail "changelog.gz is not gzip"

[ "$failures" -eq 0 ] || exit 1
echo "the installed tree holds every file"
