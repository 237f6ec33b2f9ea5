#!/bin/bash
# Runs a program with --saver under a real Wayland compositor: it must cover the output, show
# snapshot's picture there, and end with status 0 on the user's first input.
#
# saver_in_weston.sh PROGRAM_BINARY SNAPSHOT_BINARY HAND_WAYLAND_SOCKET socket|display key|click|motion
#
# weston (its X11 backend, nested in a private Xvfb) shows one 1280x1024 output. With `socket` the
# program is handed a connection to weston in WAYLAND_SOCKET (by the tool HAND_WAYLAND_SOCKET), as a
# screen locker hands it, with DISPLAY still set: it must draw on that connection and open no X11
# window. With `display` it finds weston through WAYLAND_DISPLAY, without DISPLAY. The drift moves
# every 2 s: the picture, at scale 2 on black, must be seen pixel for pixel at two places; then a key,
# a click or a motion of the pointer by 40 pixels goes to weston, which must pass it on and so end
# the program with status 0.
set -euo pipefail

fail() {
  echo "saver_in_weston: $*" >&2
  exit 1
}

[[ $# -eq 5 && -x $1 && -x $2 && -x $3 ]] ||
  fail "usage: saver_in_weston.sh PROGRAM_BINARY SNAPSHOT_BINARY HAND_WAYLAND_SOCKET socket|display key|click|motion"
binary=$1 snapshot=$2 hand_socket=$3 connection=$4 ending=$5
program=$(basename "$binary")
command -v weston >/dev/null || fail "weston is missing (Debian package weston)"

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
start_test_display
socket=ecrans-e2e
start_weston "$work" 1280 1024 $socket

# The pointer over the output from the start: the program's first sight of it is no motion.
xdotool mousemove 640 512
case $connection in
  socket) launch=(env -u ECRANS_SCALE -u ECRANS_FULLSCREEN ECRANS_DRIFT_STEP_MS=2000 WAYLAND_DISPLAY=$socket "$hand_socket") ;;
  display) launch=(env -u ECRANS_SCALE -u ECRANS_FULLSCREEN -u DISPLAY ECRANS_DRIFT_STEP_MS=2000 WAYLAND_DISPLAY=$socket) ;;
  *) fail "the connection must be socket or display" ;;
esac
"${launch[@]}" "$binary" --saver >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

await_placed_snapshots "$snapshot" "$program" "$program_pid" "$work" 2 2 0 -root ||
  fail "under weston: $(cat "$work/stderr")"
echo "saver_in_weston: seen at ${seen_places[*]}"
# Drawn through weston, not in an X11 window of its own beside it.
if xdotool search --name "^${program}\$" >/dev/null 2>&1; then
  fail "the program opened an X11 window instead of using the Wayland connection"
fi

case $ending in
  key) xdotool key space ;;
  click) xdotool click 1 ;;
  motion) xdotool mousemove_relative -- 40 0 ;;
  *) fail "the ending must be key, click or motion" ;;
esac
await_status "$program_pid" 0 "$work/stderr"
program_pid=''
echo "saver_in_weston: $program covered the output ($connection) and ended on a $ending with status 0"
