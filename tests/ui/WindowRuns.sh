# Sourced by the window's shell tests.
#
# stop_once_idle PID: waits until process PID, a window program started in the background, has
# ended or has settled in its event loop, seen as its main thread sleeping in poll at two looks
# 0.1 s apart; for up to 20 s, since a loaded machine of two cores starts the window slowly. Then
# stops it, and sets status as timeout(1) would, 124 when it was still running and had settled,
# else its own exit status; one that had neither ended nor settled, such as a window whose first
# paint never ends, gives 125, and the kernel's word for where it waited is in waits. Where the
# kernel does not say where a process waits, a window still running after 3 s counts as settled.
stop_once_idle() {
  idle=0; hidden=0; waits=""
  for _ in $(seq 1 200); do
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || break
    case ${stat##*) } in Z* | X* | "") break ;; esac
    waits=$(cat "/proc/$1/wchan" 2>/dev/null)
    case $waits in *poll*) idle=$((idle + 1)) ;; *) idle=0 ;; esac
    [ "$idle" -ge 2 ] && break
    # A kernel that hides where a process waits shows 0 or nothing: there, a window still running
    # after 3 s counts as settled, as before these looks.
    case $waits in "" | 0) hidden=$((hidden + 1)) ;; esac
    [ "$hidden" -ge 30 ] && { idle=2; break; }
    sleep 0.1
  done
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  status=$?
  [ "$status" -eq 143 ] && status=124
  [ "$status" -eq 124 ] && [ "$idle" -lt 2 ] && status=125
}
