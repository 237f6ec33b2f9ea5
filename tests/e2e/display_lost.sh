#!/bin/bash
# Takes the display server away under a running program: it must end with status 255 and, as the last
# line on standard error, one line naming the lost display.
#
# display_lost.sh PROGRAM_BINARY MODE PHASE [NAME=VALUE...]
#   MODE   x11 (its own window on a private Xvfb), wayland (its own window under weston, nested in a
#          private Xvfb) or saver (-root on a private Xvfb)
#   PHASE  running: the server goes once the program has presented a changed picture (its lag log has
#          a line); failure: once the failure's report is on standard error (the program then waits)
#   NAME=VALUE  set for the program
# The X server, or weston, is killed with SIGKILL, as a crash would end it.
set -euo pipefail

fail() {
  echo "display_lost: $*" >&2
  exit 1
}

[[ $# -ge 3 && -x $1 ]] || fail "usage: display_lost.sh PROGRAM_BINARY MODE PHASE [NAME=VALUE...]"
binary=$1 mode=$2 phase=$3
shift 3
source "$(dirname "$0")/xvfb.sh"
start_test_display

arguments=() launch=(env -u ECRANS_SCALE -u ECRANS_FULLSCREEN -u XSCREENSAVER_WINDOW)
case $mode in
  x11) server_pid=$xvfb_pid expected="The connection to the X display $DISPLAY was lost" ;;
  saver) server_pid=$xvfb_pid expected="The connection to the X display $DISPLAY was lost" arguments=(-root) ;;
  wayland)
    start_weston "$work" 1280 1024 ecrans-lost
    server_pid=${server_pids[-1]}
    launch+=(-u DISPLAY WAYLAND_DISPLAY=ecrans-lost)
    expected="The connection to the Wayland display ecrans-lost was lost"
    ;;
  *) fail "unknown mode $mode" ;;
esac
"${launch[@]}" ECRANS_LAG_LOG="$work/lag" "$@" "$binary" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

# The state to reach before the server goes: a present of a changed picture, or the failure's report.
for attempt in $(seq 300); do
  case $phase in
    running) [[ -s $work/lag ]] && break ;;
    failure) grep -q ' in module ' "$work/stderr" && break ;;
    *) fail "unknown phase $phase" ;;
  esac
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the server went: $(cat "$work/stderr")"
  sleep 0.1
done
[[ $attempt -lt 300 ]] || fail "the program did not reach its $phase state in 30 s: $(cat "$work/stderr")"
lines_before=$(wc -l <"$work/stderr")

kill -KILL "$server_pid"
await_status "$program_pid" 255 "$work/stderr"
program_pid=''
lines=$(wc -l <"$work/stderr")
last=$(tail -n 1 "$work/stderr")
[[ $lines -eq $((lines_before + 1)) && $last == "$expected" ]] ||
  fail "standard error after the server went (expected the one line \"$expected\"): $(tail -n +$((lines_before + 1)) "$work/stderr")"
echo "display_lost: $(basename "$binary") ($mode, $phase) said: $last"
