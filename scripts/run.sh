#!/usr/bin/env bash
# Starts the window when a display can be opened; otherwise builds the database with the
# terminal tool (if it is missing) and shows how to query it.
set -euo pipefail
build=${1:-build/release}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build/ui/kvorlan" ]; then
  exec "$build/ui/kvorlan"
fi
cli="$build/tools/cli/kvorlan-cli"
echo "run: no display to open a window on; using the terminal tool $cli"
if [ ! -f Kvorlan.dat ]; then
  "$cli" build
fi
"$cli" query f6g6h6f7g7h7f8g8h8
echo "run: ask for any position with: $cli query c3d3e3c4d4e4c5d5e5   (or: $cli --help)"
