#!/usr/bin/env bash
# deb_test.sh - the desktop package as a parent's machine gets it: DEB is the .deb that
# `./play --package` made. Its control fields declare the Debian dependencies; lintian finds
# nothing (each tag it keeps is explained in the package's own overrides); its menu entry and
# AppStream metainfo validate; it holds the program, assets, menu entry, icons, metainfo, manual
# page and copyright; the program and assets come to at most 3 MiB compressed; and, unpacked
# into a scratch root (dpkg -x), the installed program finds its assets under its own prefix
# and plays headless through every lesson to the closing screen, drawing frame for frame what
# the build folder's program drew (HASH, the frames hash its --autoplay printed).
#   tests/package/deb_test.sh build/release/little-lessons_0.1_amd64.deb [HASH]
set -euo pipefail
deb="$(realpath "$1")"
expected_hash="${2:-}"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libvorbisfile3 libpng16-16 libstdc++6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends does not name $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"

# lintian refuses nothing and warns of nothing (run as root here, which it notes on stderr).
tags="$(lintian --fail-on error,warning "$deb" 2>/dev/null)" || fail "lintian: $tags"
[ -z "$tags" ] || fail "lintian: $tags"

dpkg-deb -x "$deb" "$root"
app=app.littlelessons.LittleLessons
for f in usr/games/little-lessons usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
         usr/share/icons/hicolor/512x512/apps/$app.png usr/share/icons/hicolor/scalable/apps/$app.svg \
         usr/share/man/man6/little-lessons.6.gz usr/share/doc/little-lessons/copyright \
         usr/share/little-lessons/assets/art/shell.json usr/share/little-lessons/assets/fonts/Andika-Regular.ttf \
         usr/share/little-lessons/assets/sounds/bg1.ogg usr/share/little-lessons/assets/first_frame.bmp; do
  [ -e "$root/$f" ] || fail "no $f in the package"
done
desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >/dev/null || fail "the metainfo does not validate"

# The program and its assets, compressed as the package holds them.
size="$(tar -C "$root/usr" -cf - games share/little-lessons | xz -9 | wc -c)"
[ "$size" -le $((3 * 1024 * 1024)) ] || fail "the program and assets are $size bytes compressed, over 3 MiB"
echo "deb_test: the program and assets are $size bytes compressed (the .deb $(stat -c %s "$deb") bytes)"

# The installed program, started by its installed path from another folder, with no build
# folder's assets near it, plays through to the closing screen.
out="$(cd "$root" && timeout 300 "$root/usr/games/little-lessons" --headless --autoplay 2>&1)" || fail "the installed program failed: $out"
[[ "$out" == *"done"* ]] || fail "the installed program did not play through: $out"
hash="$(sed -n 's/^autoplay: frames hash //p' <<<"$out")"
[ -z "$expected_hash" ] || [ "$hash" = "$expected_hash" ] || fail "the installed program drew frames hash '$hash', the build's '$expected_hash'"
echo "deb_test: passed"
