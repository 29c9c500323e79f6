#!/bin/sh
# The window over a real AT-SPI bus: a private X server, a session bus with the accessibility bus
# and its registry, the window set up on the lower left corner by mouse clicks, then
# AtSpiBoard.py reads it with pyatspi as a screen reader would. Skips (status 77) where Xvfb,
# xdotool, dbus-launch, the AT-SPI services or pyatspi are missing.
# Under CTest the window reads a copy of the table that CliFullDatabase.build made in the folder
# KVORLAN_FULL_DATABASE_DIR names; run by hand, without that folder, it builds one of its own.
# Each step waits for what the next one needs, up to 30 s, since a loaded machine of two cores is slow.
# Usage: AtSpiBoard.sh KVORLAN KVORLAN-CLI
set -u
program=$(realpath "$1")
cli=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
for tool in Xvfb xdotool xwininfo xprop dbus-launch dbus-send; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
[ -x "$launcher" ] && [ -x "$registry" ] || { echo "SKIP: the AT-SPI services (at-spi2-core) are not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: pyatspi (python3-pyatspi) is not installed"; exit 77; }

scratch=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
# Runs `command...` every 0.1 s until it succeeds, for up to 30 s; fails when it never does.
await() {
  for _ in $(seq 1 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# Whether `name` has an owner on the bus whose dbus-send option is `bus`.
owned() { dbus-send "$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q 'boolean true'; }

# The real table, so that the squares are named with the totals a player hears. The shared one is
# named as tests/cli/CliTestSupport.h names it, with a newline and a right-to-left override.
shared=${KVORLAN_FULL_DATABASE_DIR:-}
if [ -n "$shared" ]; then
  built="$shared/$(printf 'a\nb\342\200\256c.dat')"
  [ -f "$built" ] || { echo "FAIL: no database in $shared (the test CliFullDatabase.build makes it)"; exit 1; }
  cp "$built" "$scratch/Kvorlan.dat" || { echo "FAIL: could not copy the database from $shared"; exit 1; }
else
  "$cli" build --db "$scratch/Kvorlan.dat" >/dev/null 2>&1 || { echo "FAIL: kvorlan-cli could not build the database"; exit 1; }
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids="$!"
await test -s "$scratch/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" LANG=C
mkdir -m 700 "$scratch/run"
eval "$(dbus-launch --sh-syntax)"
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids="$! $pids"
await owned --session org.a11y.Bus || { echo "FAIL: the accessibility bus did not start"; exit 1; }
"$registry" >/dev/null 2>&1 &
pids="$! $pids"
# The registry is on the accessibility bus, whose address the launcher gives on the session bus.
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
await owned --bus="$a11y" org.a11y.atspi.Registry || { echo "FAIL: the AT-SPI registry did not start on $a11y"; exit 1; }
if command -v openbox >/dev/null 2>&1; then
  openbox >/dev/null 2>&1 &
  pids="$! $pids"
  managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
  await managed || { echo "FAIL: openbox did not start"; exit 1; }
fi

(cd "$scratch" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb exec "$program" --lang ru) >/dev/null 2>&1 &
app=$!
pids="$app $pids"
shown() { [ "$(xdotool search --onlyvisible --pid "$app" | wc -l)" -ge 1 ]; }
await shown || { echo "FAIL: no window"; exit 1; }
window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)
# The window's place on the screen, once the manager has put it there and it has stayed put.
corner() { xwininfo -id "$window" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' '; }
last=""
for _ in $(seq 1 150); do
  now=$(corner)
  [ -n "$now" ] && [ "$now" = "$last" ] && break
  last=$now
  sleep 0.2
done
set -- $now
x=$1 y=$2
# The squares c3..e5, at 40 pixels a square from the board's corner (10, 10), rank 8 at the top;
# AtSpiBoard.py waits until the window shows them.
for square in 0,5 1,5 2,5 0,4 1,4 2,4 0,3 1,3 2,3; do
  column=${square%,*}; row=${square#*,}
  xdotool mousemove $((x + 30 + 40 * column)) $((y + 30 + 40 * row)) click 1
done
/usr/bin/python3 "$here/AtSpiBoard.py" "$app"
