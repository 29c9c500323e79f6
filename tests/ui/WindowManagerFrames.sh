#!/bin/sh
# The window and its About box under a real window manager (Xvfb with openbox), on screens of
# 1024 x 768 and 1920 x 1080 at QT_SCALE_FACTOR 1 and 2: the frame the manager puts round each,
# read from the X server, lies wholly inside the screen's work area; at scale 1 the window's frame
# is 407 x 312 at (503, 225), title bar included. Skips (status 77) where Xvfb, openbox or the X tools are missing.
# Usage: WindowManagerFrames.sh KVORLAN
set -u
program=$(realpath "$1")
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; status=1; }
status=0
scratch=$(mktemp -d)
server=""; manager=""; app=""
stop() {
  for pid in $app $manager $server; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  app=""; manager=""; server=""
}
trap 'stop; rm -rf "$scratch"' EXIT

# The program's visible windows, one id a line.
windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null; }
# Waits until the program shows `count` windows; up to 30 s, since a loaded machine starts it slowly.
await() {
  for _ in $(seq 1 300); do
    [ "$(windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# "left top width height" of the frame round window `id`: its client area from the X server and
# the frame extents the manager set.
frame() {
  info=$(xwininfo -id "$1")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
  set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
  [ $# -eq 4 ] || { echo "none"; return; }
  echo "$((x - $1)) $((y - $3)) $((w + $1 + $2)) $((h + $3 + $4))"
}
# frame, once the manager has framed window `id` and the frame has stayed put for a moment; up
# to 10 s, since on a loaded machine of two cores the manager and the window take their time.
settled() {
  last=""
  for _ in $(seq 1 50); do
    now=$(frame "$1")
    [ "$now" != "none" ] && [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
    sleep 0.2
  done
  echo "$last"
}
# Checks that the frame "left top width height" of `what` lies inside the work area.
inside() {
  [ "$2" != "none" ] || { fail "$what: the manager put no frame round it ($setting)"; return; }
  set -- $2 $area
  [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ] ||
    fail "$what: frame $1,$2 ${3}x$4 leaves the work area $5,$6 ${7}x$8 ($setting)"
}

for screen in 1024x768 1920x1080; do
  for factor in 1 2; do
    setting="screen $screen, QT_SCALE_FACTOR=$factor"
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 1 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || { fail "Xvfb did not start ($setting)"; stop; continue; }
    export DISPLAY=":$(cat "$scratch/display")"
    HOME=$scratch openbox >/dev/null 2>&1 &
    manager=$!
    for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
    area=$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ,)
    [ -n "$area" ] || area="0 0 ${screen%x*} ${screen#*x}"
    # No database anywhere: the window asks to build one, which Esc declines.
    (cd "$scratch" && HOME=$scratch XDG_DATA_HOME=$scratch/data QT_SCALE_FACTOR=$factor QT_QPA_PLATFORM=xcb \
       exec "$program" --lang en) >/dev/null 2>&1 &
    app=$!
    if ! await 2; then fail "no window and question appeared ($setting)"; stop; continue; fi
    sleep 0.5
    xdotool key Escape
    await 1 || fail "Esc did not answer the question ($setting)"
    sleep 0.5
    main=$(windows)
    what="the window"
    bounds=$(settled "$main")
    inside "$what" "$bounds"
    if [ "$factor" = 1 ] && [ "$bounds" != "503 225 407 312" ]; then
      fail "the window's frame is $bounds, not 503 225 407 312 ($setting)"
    fi
    xdotool key F1
    await 2 || fail "F1 showed no About box ($setting)"
    # The manager frames the box, and the box refits to that frame.
    sleep 1
    for id in $(windows); do
      [ "$id" = "$main" ] && continue
      what="the About box"
      box=$(settled "$id")
      inside "$what" "$box"
      echo "$setting: window $bounds, About box $box"
    done
    stop
  done
done
[ "$status" -eq 0 ] && echo "ok"
exit "$status"
