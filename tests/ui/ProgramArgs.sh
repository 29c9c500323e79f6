#!/bin/sh
# The window program's command line: --help and --version answer without a display, an unknown
# argument is refused with exit status 2 before any window opens, and a start with no display to
# open the window on fails with a one-line message. Usage: ProgramArgs.sh KVORLAN
set -u
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

for flag in --help -h; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$flag") || fail "$flag exited with $?"
  echo "$out" | grep -q '^Usage: kvorlan' || fail "$flag printed: $out"
done

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "--version exited with $?"
echo "$out" | grep -Eq '^kvorlan [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version printed: $out"

err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$program" --bogus 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "--bogus exited with $status"
echo "$err" | grep -q 'unknown argument "--bogus"' || fail "--bogus said: $err"

# Without any display the program says so in one line, instead of Qt's abort.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "a start without a display exited with $status"
[ "$(echo "$err" | wc -l)" -eq 1 ] || fail "a start without a display said more than one line: $err"
echo "$err" | grep -q 'no display to open the window on' || fail "a start without a display said: $err"

echo "ok"
