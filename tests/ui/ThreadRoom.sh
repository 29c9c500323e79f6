#!/bin/sh
# The window under the user's process limit (ulimit -u): without room for the four threads it
# starts beside its own, it ends at once with one line and status 1, before any window, instead of
# a frame that never draws; with room for them it starts, draws and waits in its event loop. The
# limit does not bind root, and it counts every process of its user on the machine, so the cases
# run as a user id of their own that no other test uses. Usage: ThreadRoom.sh KVORLAN
set -u
program=$1
. "$(dirname "$0")/WindowRuns.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to run the window as another user under a process limit"; exit 77; }
scratch=$(mktemp -d)
chmod 0777 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# NPROC: the window as user 64903 with at most NPROC processes and threads, stopped once it waits
# in its event loop; sets status and err.
limited() {
  # The leak checker of a sanitizer build stops the program's threads from a thread of its own at
  # exit, which the limit leaves no room for either.
  (cd "$scratch" && HOME="$scratch" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    QT_QPA_PLATFORM=offscreen exec prlimit --nproc="$1" -- \
    setpriv --reuid=64903 --regid=64903 --clear-groups "$program" 2>"$scratch/err" >/dev/null) &
  stop_once_idle $!
  err=$(cat "$scratch/err")
}

# Room for no thread, and for three of the four: one line, status 1.
for nproc in 1 4; do
  limited "$nproc"
  [ "$status" -eq 1 ] || fail "under a limit of $nproc processes the window exited with $status: $err"
  [ "$(printf '%s\n' "$err" | grep -vc '^QStandardPaths: ')" -eq 1 ] || fail "under $nproc it said more than one line: $err"
  printf '%s\n' "$err" | grep -q '^kvorlan: cannot start the 4 threads the window needs.*(ulimit -u)' ||
    fail "under $nproc it said: $err"
done

# Room for all four: the window starts, draws and waits in its event loop until it is stopped.
limited 5
[ "$status" -ne 125 ] || fail "under a limit of 5 processes the window never settled in its event loop (it waits in $waits): $err"
[ "$status" -eq 124 ] || fail "under a limit of 5 processes the window exited with $status: $err"
printf '%s\n' "$err" | grep -q 'cannot start' && fail "under 5 it said: $err"
echo "ok"
