#!/bin/sh
# The window over a real AT-SPI bus: a private X server, a session bus with the accessibility bus
# and its registry, the window set up on the lower left corner by mouse clicks, then
# AtSpiBoard.py reads it with pyatspi as a screen reader would. Skips (status 77) where Xvfb,
# xdotool, dbus-launch, the AT-SPI services or pyatspi are missing.
# Usage: AtSpiBoard.sh KVORLAN KVORLAN-CLI
set -u
program=$(realpath "$1")
cli=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
for tool in Xvfb xdotool xwininfo dbus-launch; do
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
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids="$!"
for _ in $(seq 1 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" LANG=C
mkdir -m 700 "$scratch/run"
eval "$(dbus-launch --sh-syntax)"
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids="$! $pids"
sleep 1
"$registry" >/dev/null 2>&1 &
pids="$! $pids"
sleep 0.5
if command -v openbox >/dev/null 2>&1; then openbox >/dev/null 2>&1 & pids="$! $pids"; sleep 0.5; fi

# The real table, so that the squares are named with the totals a player hears.
"$cli" build --db "$scratch/Kvorlan.dat" >/dev/null 2>&1 || { echo "FAIL: kvorlan-cli could not build the database"; exit 1; }
(cd "$scratch" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb exec "$program" --lang ru) >/dev/null 2>&1 &
app=$!
pids="$app $pids"
for _ in $(seq 1 100); do [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -ge 1 ] && break; sleep 0.1; done
sleep 0.5
window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)
[ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
# The squares c3..e5, at 40 pixels a square from the board's corner (10, 10), rank 8 at the top.
for square in 0,5 1,5 2,5 0,4 1,4 2,4 0,3 1,3 2,3; do
  column=${square%,*}; row=${square#*,}
  xdotool mousemove $((x + 30 + 40 * column)) $((y + 30 + 40 * row)) click 1
  sleep 0.1
done
sleep 0.5
/usr/bin/python3 "$here/AtSpiBoard.py" "$app"
