#!/bin/sh
# The window program's command line: --help and --version answer without a display, an unknown
# argument is refused with exit status 2 before any window opens, --lang chooses the language, and a
# start with no display to open the window on fails with a one-line message. Usage: ProgramArgs.sh KVORLAN
set -u
program=$1
. "$(dirname "$0")/WindowRuns.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

for flag in --help -h; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$flag") || fail "$flag exited with $?"
  echo "$out" | grep -q '^Usage: kvorlan' || fail "$flag printed: $out"
done
# The help names the places the window looks for the database: the working directory, and the
# user's data folder that --user-data chooses.
for place in 'Kvorlan.dat in the working directory' '--user-data' '$XDG_DATA_HOME/kvorlan' '~/.local/share/kvorlan'; do
  echo "$out" | grep -qF -- "$place" || fail "--help does not name $place: $out"
done

for flag in --version -V -v; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$flag") || fail "$flag exited with $?"
  echo "$out" | grep -Eq '^kvorlan [0-9]+\.[0-9]+\.[0-9]+$' || fail "$flag printed: $out"
done

err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$program" --bogus 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "--bogus exited with $status"
echo "$err" | grep -q 'unknown argument "--bogus"' || fail "--bogus said: $err"

# The language option takes ru or en, and nothing else.
for args in "--lang" "--lang de" "--lang=fr"; do
  # shellcheck disable=SC2086
  err=$(QT_QPA_PLATFORM=offscreen timeout 20 "$program" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$args exited with $status"
  echo "$err" | grep -q '^kvorlan: .*--lang.*en or ru' || fail "$args said: $err"
done

# A window in English, started from the build tree, finds its translation beside the program and
# runs until stopped; a copy of the program without it says so and runs in Russian. Each is stopped
# once it waits in its event loop.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && QT_QPA_PLATFORM=offscreen exec "$program" --lang en 2>"$scratch/err" >/dev/null) &
stop_once_idle $!
err=$(cat "$scratch/err")
[ "$status" -ne 125 ] || fail "--lang en never settled in its event loop (it waits in $waits): $err"
[ "$status" -eq 124 ] || fail "--lang en exited with $status: $err"
echo "$err" | grep -q 'not installed' && fail "--lang en found no translation: $err"
cp "$program" "$scratch/kvorlan"
(cd "$scratch" && QT_QPA_PLATFORM=offscreen exec ./kvorlan --lang=en 2>"$scratch/err" >/dev/null) &
stop_once_idle $!
err=$(cat "$scratch/err")
[ "$status" -ne 125 ] || fail "a copy with --lang=en never settled in its event loop (it waits in $waits): $err"
[ "$status" -eq 124 ] || fail "a copy with --lang=en exited with $status: $err"
echo "$err" | grep -q 'kvorlan_en.qm is not installed.*stays in Russian' || fail "a copy with --lang=en said: $err"

# Without any display the program says so in one line, instead of Qt's abort.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "a start without a display exited with $status"
[ "$(echo "$err" | wc -l)" -eq 1 ] || fail "a start without a display said more than one line: $err"
echo "$err" | grep -q 'no display to open the window on' || fail "a start without a display said: $err"

# Without a display, a command line that would be refused is refused all the same (status 2), and
# one of good options, Qt's among them, meets the missing display (status 1).
for args in "--bogus" "--lang de" "--lang" "-style fusion --lang xx"; do
  # shellcheck disable=SC2086
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "$args without a display exited with $status: $err"
  echo "$err" | grep -q '^kvorlan: .*(see kvorlan --help)$' || fail "$args without a display said: $err"
done
for args in "--lang en --user-data" "-style fusion --lang=ru" "--reverse -sync -title T" "--style=fusion"; do
  # shellcheck disable=SC2086
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "$args without a display exited with $status: $err"
  echo "$err" | grep -q 'no display to open the window on' || fail "$args without a display said: $err"
done

echo "ok"
