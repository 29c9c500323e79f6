#!/usr/bin/env bash
# Builds the Debian package from the build tree (first argument) into a folder of its own (second
# argument), replacing what an earlier run left there, for the tests that unpack it and judge it.
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
debs=("$out"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single package in $out" >&2; exit 1; }
echo "package: ${debs[0]}"
