#!/bin/bash
# --loop under a held clock that the test moves on a minute and a second at a time (libfaketime): without --loop
# the clock program comes to its own end at the fifteenth change of the minutes; with --loop it starts
# again there and goes on, its picture snapshot's for each time, pixel for pixel, until a key ends it.
#
# loop.sh PROGRAM_BINARY SNAPSHOT_BINARY
#   PROGRAM is a clock whose picture depends on the time alone, that ends itself at the fifteenth
#   change of the minutes and that any key ends
set -euo pipefail

fail() {
  echo "loop: $*" >&2
  exit 1
}

[[ $# -eq 2 && -x $1 && -x $2 ]] || fail "usage: loop.sh PROGRAM_BINARY SNAPSHOT_BINARY"
binary=$1 snapshot=$2
program=$(basename "$binary")
faketime_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[[ -n $faketime_library ]] || fail "libfaketime is missing (Debian package faketime)"
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
start_test_display
clock=$work/clock

# hold_at HH:MM:SS: the program's clock stands at that time of day from now on.
hold_at() { echo "2026-12-31 $1" >"$clock"; }

# start [ARGUMENT...]: starts the program at scale 1 on the held clock (the real clock for its waits).
start() {
  hold_at 10:00:00
  env -u ECRANS_FULLSCREEN ECRANS_SCALE=1 TZ=UTC LD_PRELOAD="$faketime_library" FAKETIME_TIMESTAMP_FILE="$clock" \
    FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "$binary" "$@" >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
}

# shows HH:MM:SS: for up to 10 s, until the window, centred at scale 1, shows snapshot's picture of the
# program started at that time; fails when the program ends first.
shows() {
  local attempt
  for attempt in $(seq 40); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended at $1: $(cat "$work/stderr")"
    xwd -root -silent >"$work/shot.xwd"
    frame_matches_snapshot "$snapshot" "$program" "xwd:$work/shot.xwd" 320 272 640 "$work" "$1.00" \
      2>"$work/mismatch" && return 0
    sleep 0.25
  done
  fail "at $1 the window never showed snapshot's picture: $(cat "$work/mismatch")"
}

# at MINUTE: the clock moves on to 10:MINUTE:MINUTE (the program waits for a change of the seconds)
# and the window shows that time.
at() {
  local time
  time=$(printf '10:%02d:%02d' "$1" "$1")
  hold_at "$time"
  shows "$time"
}

# Without --loop: each minute's picture up to 10:14, then its own end at 10:15 with status 0.
start
for minute in $(seq 0 14); do
  at $minute
done
hold_at 10:15:15
await_status "$program_pid" 0 "$work/stderr"
program_pid=''

# With --loop: through its end at 10:15 and on, exact, and a key still ends it.
start --loop
for minute in $(seq 0 17); do
  at $minute
done
xdotool mousemove 640 512
xdotool key space
await_status "$program_pid" 0 "$work/stderr"
program_pid=''
echo "loop: $program ended by itself at 10:15 without --loop, went on exactly to 10:17 with it, and a key ended it"
