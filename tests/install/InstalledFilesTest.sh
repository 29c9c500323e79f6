#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there: every file in its place,
# the desktop entry and the metainfo accepted by their validators, and the manual pages rendered
# by man without a warning.
set -euo pipefail
build=$1 version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in games/kvorlan games/kvorlan-cli \
         share/applications/org.kvorlan.Kvorlan.desktop \
         share/icons/hicolor/scalable/apps/org.kvorlan.Kvorlan.svg \
         share/metainfo/org.kvorlan.Kvorlan.metainfo.xml \
         share/man/man6/kvorlan.6.gz share/man/man6/kvorlan-cli.6.gz \
         share/bash-completion/completions/kvorlan-cli \
         share/kvorlan/translations/kvorlan_en.qm \
         share/doc/kvorlan/copyright share/doc/kvorlan/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# The programs are games, in games/ beside bin/, which stays empty.
for f in games/kvorlan games/kvorlan-cli; do [ -x "$prefix/$f" ] || fail "$f is not executable"; done
[ ! -e "$prefix/bin" ] || fail "something is installed in bin: $(ls "$prefix/bin")"
# Manual pages and the changelog compressed the way Debian keeps them: gzip -9 without a name or
# time stamp, so two builds give the same bytes.
for f in share/man/man6/kvorlan.6.gz share/man/man6/kvorlan-cli.6.gz share/doc/kvorlan/changelog.gz; do
  gzip -t "$prefix/$f" || fail "$f is no sound gzip file"
  info=$(file -b "$prefix/$f")
  grep -q 'max compression' <<<"$info" || fail "$f is not compressed with -9: $info"
  ! grep -q 'was "\|last modified' <<<"$info" || fail "$f keeps a name or a time stamp: $info"
done
zcat "$prefix/share/doc/kvorlan/changelog.gz" | head -1 | grep -q "^kvorlan ($version) " ||
  fail "the changelog's latest entry is not $version: $(zcat "$prefix/share/doc/kvorlan/changelog.gz" | head -1)"

desktop=$prefix/share/applications/org.kvorlan.Kvorlan.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=kvorlan --user-data' "$desktop" || fail "the desktop entry does not start kvorlan --user-data"
# The menu finds the program on the PATH, which holds PREFIX/games on Debian.
PATH=$prefix/games:/usr/bin:/bin command -v kvorlan | grep -qx "$prefix/games/kvorlan" ||
  fail "kvorlan of the desktop entry is not found in $prefix/games"
grep -qx 'Icon=org.kvorlan.Kvorlan' "$desktop" || fail "the desktop entry names another icon"
grep -q '^Name\[ru\]=' "$desktop" || fail "the desktop entry has no Russian name"
grep -q '^Comment\[ru\]=' "$desktop" || fail "the desktop entry has no Russian comment"

metainfo=$prefix/share/metainfo/org.kvorlan.Kvorlan.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$metainfo" >&2; fail "appstreamcli rejects the metainfo"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q '<launchable type="desktop-id">org.kvorlan.Kvorlan.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"

# The icon is an SVG document with a view box, so it scales to every size the theme asks for.
icon=$prefix/share/icons/hicolor/scalable/apps/org.kvorlan.Kvorlan.svg
file -b "$icon" | grep -q 'SVG' || fail "the icon is not an SVG image: $(file -b "$icon")"
grep -q 'viewBox=' "$icon" || fail "the icon has no view box"

for page in kvorlan kvorlan-cli; do
  src=$prefix/share/man/man6/$page.6.gz
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$src" 2>&1 >/dev/null) || fail "man cannot render $page.6"
  [ -z "$warnings" ] || fail "man warns on $page.6: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$src" 2>/dev/null)
  grep -q "Kvorlan $version" <<<"$text" || fail "$page.6 does not carry version $version"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS"; do
    grep -q "^$section" <<<"$text" || fail "$page.6 has no $section section"
  done
done
# bash-completion loads a command's completion on first use from the data folders it is given; it
# finds the installed file under the command's own name and the file defines kvorlan-cli's.
lib=/usr/share/bash-completion/bash_completion
[ -f "$lib" ] || fail "$lib is missing (install bash-completion)"
loaded=$(BASH_COMPLETION_USER_DIR=$prefix/none XDG_DATA_DIRS=$prefix/share bash -c \
         'source "$1" && __load_completion kvorlan-cli && complete -p kvorlan-cli' _ "$lib" 2>&1) ||
  fail "bash-completion does not load the installed completion: $loaded"
[ "$loaded" = "complete -F _kvorlan_cli kvorlan-cli" ] || fail "the installed completion sets: $loaded"
echo "installed files: all in place and valid"
