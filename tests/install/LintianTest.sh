#!/usr/bin/env bash
# Runs lintian at every level, pedantic and informational tags included, on the Debian package
# that DebianPackageBuild made (in the folder of the first argument); any tag fails. Exits 77
# (skipped) where lintian is missing, or where the tree was configured without Debian's build
# flags (third argument "off"), whose programs lintian reports for the hardening they lack.
set -euo pipefail
out=$1 source=$2 buildflags=${3:-on}
command -v lintian >/dev/null 2>&1 ||
  { echo "SKIP: lintian is not installed (scripts/install-deps.sh installs it)"; exit 77; }
[ "$buildflags" = on ] ||
  { echo "SKIP: this tree is configured without KVORLAN_DEB_BUILDFLAGS, so its programs lack the hardening" \
         "lintian asks of a package; configure with --preset release or -DKVORLAN_DEB_BUILDFLAGS=ON to check it"
    exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# An override of a misspelling is for a piece of a word that the compiler cut up, never for a
# word that a source really spells so.
while read -r _ tag word _; do
  [ "$tag" = spelling-error-in-binary ] || continue
  ! grep -rqwi --include='*.cpp' --include='*.h' -- "$word" "$source/core" "$source/tools" "$source/ui" ||
    fail "lintian-overrides hides \"$word\", which the sources spell so: $(grep -rlwi -- "$word" "$source/core" "$source/tools" "$source/ui" | head -3)"
done < <(grep -v '^#' "$source/data/lintian-overrides")

deb=$(ls "$out"/*.deb) || fail "no package in $out; DebianPackageBuild makes it"
# Lintian says on standard error that it runs as root; its findings come on standard output.
status=0
tags=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" 2>"$work/lintian.err") ||
  status=$?
[ -z "$tags" ] || fail "lintian finds in $(basename "$deb"):"$'\n'"$tags"
[ "$status" -eq 0 ] || fail "lintian exited with $status: $(cat "$work/lintian.err")"
echo "lintian: $(basename "$deb") has no tag at any level"
