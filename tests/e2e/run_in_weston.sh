#!/bin/bash
# Runs a program full screen under a real Wayland compositor and checks its whole picture and a key.
#
# run_in_weston.sh PROGRAM_BINARY SNAPSHOT_BINARY [--with-display] [--pixel X,Y=R,G,B]... [--key KEYSYM]
#                  [--status N]
#
# weston (with its X11 backend, nested in a private Xvfb, whose X input it takes) shows one 1280x1024
# output; the program runs with no DISPLAY (with --with-display: with DISPLAY set too, where
# WAYLAND_DISPLAY must win) and ECRANS_FULLSCREEN=1, so its frame lies at scale 2 in the middle
# of the output. The screen must equal snapshot's picture at that second pixel for pixel (or, with
# --pixel, show these colours at these frame pixels); then the key (default space) goes to the
# program, which must end with the status (default 0).
set -euo pipefail

fail() {
  echo "run_in_weston: $*" >&2
  exit 1
}

[[ $# -ge 2 && -x $1 && -x $2 ]] || fail "usage: run_in_weston.sh PROGRAM_BINARY SNAPSHOT_BINARY [options]"
binary=$1 snapshot=$2
shift 2
program=$(basename "$binary") key=space expected_status=0 keep_display='' pixels=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --with-display) keep_display=1; shift; continue ;;
    --pixel) pixels+=("$2") ;;
    --key) key=$2 ;;
    --status) expected_status=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
command -v weston >/dev/null || fail "weston is missing (Debian package weston)"

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
start_test_display
socket=ecrans-e2e
start_weston "$work" 1280 1024 $socket

if [[ -n $keep_display ]]; then
  launch=(env -u ECRANS_SCALE -u ECRANS_WINDOW_SYSTEM)
else
  launch=(env -u ECRANS_SCALE -u ECRANS_WINDOW_SYSTEM -u DISPLAY)
fi
"${launch[@]}" WAYLAND_DISPLAY=$socket ECRANS_FULLSCREEN=1 "$binary" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

# Whether every --pixel check holds on the screenshot: both screen pixels at the corners of each
# frame pixel (scale 2, the frame at (0, 32)) show its colour.
pixels_hold() {
  local check point want got x y mismatches=''
  convert "xwd:$work/screen.xwd" -depth 8 "rgb:$work/screen.rgb"
  for check in "${pixels[@]}"; do
    point=${check%%=*} want=${check#*=}
    for corner in 0 1; do
      x=$((${point%%,*} * 2 + corner)) y=$((32 + ${point#*,} * 2 + corner))
      got=$(od -An -tu1 -j $(((y * 1280 + x) * 3)) -N 3 "$work/screen.rgb" | awk '{ printf "%d,%d,%d", $1, $2, $3 }')
      [[ $got == "$want" ]] || mismatches+=" ($point) shows $got, not $want;"
    done
  done
  [[ -z $mismatches ]] || { echo "pixels differ:$mismatches" >&2; return 1; }
}

# The frame at scale 2 in the middle of the output.
locate_picture() {
  picture_x=0 picture_y=32 picture_width=1280
}

# Screenshots of the output until the frame in its middle holds the --pixel colours, or else is
# snapshot's picture, for up to 10 s.
if [[ ${#pixels[@]} -gt 0 ]]; then
  matched=''
  for _ in $(seq 40); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/stderr")"
    xwd -root -silent >"$work/screen.xwd"
    pixels_hold 2>"$work/mismatch" && matched=1 && break
    sleep 0.25
  done
  [[ -n $matched ]] || fail "$(cat "$work/mismatch")"
else
  await_snapshot "$snapshot" "$program" "$program_pid" "$work" locate_picture -root ||
    fail "under weston: $(cat "$work/stderr")"
fi

# The pointer over the output gives it the keyboard; weston passes the key to the program.
xdotool mousemove 640 512
xdotool key "$key"
await_status "$program_pid" "$expected_status" "$work/stderr"
program_pid=''
if [[ -n $keep_display ]] && xdotool search --name "^${program}\$" >/dev/null 2>&1; then
  fail "the program opened an X11 window instead of its Wayland one"
fi
echo "run_in_weston: $program showed its picture and ended with $expected_status"
