#!/usr/bin/env bash
# Checks the Debian package that DebianPackageBuild made (in the folder of the first argument): its
# control fields, then unpacks it into a scratch root and runs both programs from there.
set -euo pipefail
out=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$(ls "$out"/*.deb) || fail "no package in $out; DebianPackageBuild makes it"
[ "$(basename "$deb")" = "kvorlan_${version}_$(dpkg --print-architecture).deb" ] || fail "unexpected file name $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kvorlan ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
# The dependencies come from the programs' shared libraries, so the window's Qt is among them;
# the SVG plugins that draw the icon are loaded at run time and named by hand.
for lib in libc6 libstdc++6 libqt6widgets6 libqt6svg6; do
  field Depends | grep -q "\b$lib\b" || fail "Depends lacks $lib: $(field Depends)"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
# A game's programs are in /usr/games, and nothing is in /usr/bin.
[ ! -e "$root/usr/bin" ] || fail "the package has /usr/bin: $(ls "$root/usr/bin")"
for f in usr/share/applications/org.kvorlan.Kvorlan.desktop usr/share/metainfo/org.kvorlan.Kvorlan.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.kvorlan.Kvorlan.svg usr/share/man/man6/kvorlan.6.gz \
         usr/share/man/man6/kvorlan-cli.6.gz usr/share/bash-completion/completions/kvorlan-cli \
         usr/share/doc/kvorlan/copyright usr/share/doc/kvorlan/changelog.gz \
         usr/share/kvorlan/translations/kvorlan_en.qm; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/kvorlan-cli" --version)
[ "$out" = "kvorlan-cli $version" ] || fail "kvorlan-cli --version says: $out"
# The window answers --version before it looks for a display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/kvorlan" --version)
[ "$out" = "kvorlan $version" ] || fail "kvorlan --version says: $out"
# Installed, the window finds its English from /usr/games in /usr/share/kvorlan/translations, and
# runs until stopped.
status=0
err=$(cd "$work" && HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen \
      timeout 2 "$root/usr/games/kvorlan" --lang en --user-data 2>&1 >/dev/null) || status=$?
[ "$status" -eq 124 ] || fail "the unpacked window exited with $status: $err"
! grep -q 'not installed' <<<"$err" || fail "the unpacked window found no English: $err"
echo "package $(basename "$deb"): fields sound, both programs run from the unpacked tree"
