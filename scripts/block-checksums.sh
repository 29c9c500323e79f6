#!/bin/sh
# Writes core/table/BlockChecksums.cpp again from a fresh build of the table: the known answers per
# block that every reader checks a database against. Needed only if the table itself changes.
#   scripts/block-checksums.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
cmake --build "$build" --target kvorlan-blocksums
"$build/tools/blocksums/kvorlan-blocksums" "$here/core/table/BlockChecksums.cpp"
