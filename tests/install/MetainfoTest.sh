#!/usr/bin/env bash
# The AppStream metainfo as a software centre reads it: accepted by appstreamcli at the pedantic
# level, naming its developer, an OARS content rating, the installed desktop entry it launches and
# exactly the installed programs as the binaries it provides.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
metainfo=$prefix/share/metainfo/org.kvorlan.Kvorlan.metainfo.xml
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli rejects the metainfo:"$'\n'"$report"
# One pedantic note stays: the component ID is the desktop entry's reverse-DNS name, capital K
# and all, which the window also gives as its application ID (Wayland's app id); the note wants it in
# lower case.
notes=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': cid-contains-uppercase-letter org.kvorlan.Kvorlan$' || true)
[ -z "$notes" ] || fail "appstreamcli notes:"$'\n'"$notes"

# The fields software centres show, from the installed file.
value() { grep -oP "(?<=<$1>)[^<]+(?=</$1>)" "$metainfo"; }
[ -n "$(value developer_name)" ] || fail "the metainfo names no developer"
grep -q '<content_rating type="oars-1\.[01]"' "$metainfo" || fail "the metainfo has no OARS content rating"
launched=$(grep -oP '(?<=<launchable type="desktop-id">)[^<]+' "$metainfo")
[ -f "$prefix/share/applications/$launched" ] || fail "the metainfo launches $launched, which is not installed"
provided=$(value binary | sort | tr '\n' ' ')
installed=$(ls "$prefix/games" | sort | tr '\n' ' ')
[ "$provided" = "$installed" ] || fail "the metainfo provides the binaries '$provided', the programs installed are '$installed'"
echo "metainfo: valid; developer, OARS rating, launchable $launched, binaries $provided"
