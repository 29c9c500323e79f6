#!/bin/sh
# Builds kvorlan-cli as it stood at an earlier commit of this tree's history, for the benchmarks
# that time this tree's programs side by side with it, and prints the program's path. The commit's
# files are unpacked from git into build/base-COMMIT/src, outside the sources, and built in
# build/base-COMMIT/release with the release preset's settings; a second run reuses both.
#
# Usage: bench/base_build.sh [COMMIT]   (default 604cfb4)
set -eu

rev="${1:-604cfb4}"
here=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v git >/dev/null 2>&1 || ! git -C "$here" rev-parse --git-dir >/dev/null 2>&1; then
    echo "$0: $here is not a git checkout, so commit $rev cannot be unpacked; run the benchmarks from a clone" >&2
    exit 1
fi
if ! full=$(git -C "$here" rev-parse --verify --quiet "$rev^{commit}"); then
    echo "$0: commit $rev is not in this tree's history (a shallow clone? fetch it with git fetch --unshallow)" >&2
    exit 1
fi
base="$here/build/base-$rev"
src="$base/src"
out="$base/release"
if [ ! -f "$src/.unpacked" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    git -C "$here" archive "$full" | tar -x -C "$src"
    echo "$full" >"$src/.unpacked"
fi
# Only the terminal tool, with the release preset's flags, Debian's hardening included.
cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DKVORLAN_DEB_BUILDFLAGS=ON -DKVORLAN_BUILD_UI=OFF \
    -DKVORLAN_BUILD_TESTS=OFF -DKVORLAN_BUILD_BENCH=OFF >"$base/configure.log" 2>&1 ||
    { cat "$base/configure.log" >&2; echo "$0: configuring commit $rev failed" >&2; exit 1; }
cmake --build "$out" -j "${JOBS:-4}" --target kvorlan-cli >"$base/build.log" 2>&1 ||
    { tail -40 "$base/build.log" >&2; echo "$0: building commit $rev failed" >&2; exit 1; }
echo "$out/tools/cli/kvorlan-cli"
