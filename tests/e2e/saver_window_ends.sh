#!/bin/bash
# Ends a screen saver's hack by taking its window or its display away, on a private Xvfb server, in
# the ways and at the moments that must never end it with anything but its own plain outcome.
#
# saver_window_ends.sh CASE PROGRAM_BINARY BARE_WINDOW DESTROY_WINDOW
#   destroyed-once-watched  78 runs, each given a new preview window (--root --window-id ID) that
#                           another client destroys after the program selected its events: 0 to 1.9 ms
#                           later by tenths (while it sets up), then 2 to 59 ms by milliseconds: status
#                           0 and nothing on standard error, every time
#   destroyed-after-launch  30 runs whose window is destroyed 0 to 29 ms after the program was started,
#                           perhaps before it looked: status 0 and nothing on standard error, or status
#                           255 and the one line saying that the window does not exist
#   display-lost            the X server ends under a running program: status 255 and one line naming
#                           the display
# BARE_WINDOW and DESTROY_WINDOW are the test tools of the same names.
set -euo pipefail

fail() {
  echo "saver_window_ends: $*" >&2
  exit 1
}

[[ $# -eq 4 && -x $2 && -x $3 && -x $4 ]] ||
  fail "usage: saver_window_ends.sh CASE PROGRAM_BINARY BARE_WINDOW DESTROY_WINDOW"
case_name=$1 binary=$2 bare_window=$3 destroy_window=$4

source "$(dirname "$0")/xvfb.sh"
start_test_display
missing_line="The screen saver's window does not exist in module "

# run_once DELAY_US [--once-watched]: gives the program a new 160x120 window that destroy_window
# destroys after the delay; sets status and leaves the program's standard error in $work/stderr.
run_once() {
  local window window_fd window_pid
  exec {window_fd}< <(exec "$bare_window" 160 120)
  window_pid=$!
  read -r -u "$window_fd" window || fail "the plain window did not appear"
  # A hang is killed at 20 s and shows as status 137.
  timeout -s KILL 20 "$binary" --root --window-id "$window" >/dev/null 2>"$work/stderr" &
  program_pid=$!
  "$destroy_window" "$window" "$@" || fail "destroy_window failed for $window"
  status=0
  wait "$program_pid" || status=$?
  program_pid=''
  kill "$window_pid" 2>/dev/null || true
  exec {window_fd}<&-
}

case $case_name in
  destroyed-once-watched)
    for us in $(seq 0 100 1900) $(seq 2000 1000 59000); do
      run_once "$us" --once-watched
      [[ $status -eq 0 && ! -s $work/stderr ]] ||
        fail "destroyed $us µs after it watched: status $status, standard error: $(cat "$work/stderr")"
    done
    echo "saver_window_ends: 78 windows destroyed 0-59 ms after the program watched them: status 0, nothing said"
    ;;
  destroyed-after-launch)
    ended=0 missing=0
    for ms in $(seq 0 29); do
      run_once $((ms * 1000))
      if [[ $status -eq 0 && ! -s $work/stderr ]]; then
        ended=$((ended + 1))
      elif [[ $status -eq 255 && $(wc -l <"$work/stderr") -eq 1 && $(head -c ${#missing_line} "$work/stderr") == "$missing_line" ]]; then
        missing=$((missing + 1))
      else
        fail "destroyed $ms ms after launch: status $status, standard error: $(cat "$work/stderr")"
      fi
    done
    echo "saver_window_ends: 30 windows destroyed 0-29 ms after launch: $ended ended with 0, $missing found missing"
    ;;
  display-lost)
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    timeout -s KILL 20 "$binary" --root >/dev/null 2>"$work/stderr" &
    program_pid=$!
    "$destroy_window" "$root" 0 --only-await || fail "the program never watched the root window"
    kill "$xvfb_pid"
    status=0
    wait "$program_pid" || status=$?
    program_pid=''
    expected="The connection to the X display $DISPLAY was lost"
    [[ $status -eq 255 && $(cat "$work/stderr") == "$expected" ]] ||
      fail "the display lost: status $status (expected 255), standard error (expected \"$expected\"): $(cat "$work/stderr")"
    echo "saver_window_ends: the display lost: status 255, \"$expected\""
    ;;
  *) fail "unknown case $case_name" ;;
esac
