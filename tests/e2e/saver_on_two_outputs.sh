#!/bin/bash
# Runs a program with --saver under weston with two outputs: one process must cover both, each with
# snapshot's picture pixel for pixel, and end with status 0 on a key given over either output.
#
# saver_on_two_outputs.sh PROGRAM_BINARY SNAPSHOT_BINARY OUTPUT
#
# weston (its X11 backend, nested in a private Xvfb) shows two 640x480 outputs side by side, so that
# on each the frame fills the output at scale 1 (and so does not drift). Once both show the picture,
# the pointer goes over output OUTPUT (0 or 1) and a key goes to weston.
set -euo pipefail

fail() {
  echo "saver_on_two_outputs: $*" >&2
  exit 1
}

[[ $# -eq 3 && -x $1 && -x $2 && ($3 == 0 || $3 == 1) ]] ||
  fail "usage: saver_on_two_outputs.sh PROGRAM_BINARY SNAPSHOT_BINARY 0|1"
binary=$1 snapshot=$2 key_output=$3
program=$(basename "$binary")
command -v weston >/dev/null || fail "weston is missing (Debian package weston)"

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
start_test_display
start_weston "$work" 640 480 ecrans-e2e 2

# The pointer over the first output from the start: the program's first sight of it is no motion.
xdotool mousemove 320 240
env -u DISPLAY -u ECRANS_SCALE -u ECRANS_FULLSCREEN WAYLAND_DISPLAY=ecrans-e2e "$binary" --saver \
  >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

for output in 0 1; do
  locate_picture() { picture_x=$((output * 640)) picture_y=0 picture_width=640; }
  await_snapshot "$snapshot" "$program" "$program_pid" "$work" locate_picture -root ||
    fail "output $output: $(cat "$work/stderr")"
done
! pgrep -P "$program_pid" >/dev/null || fail "the program started other processes to cover the outputs"

# Moving over to the other output passes from one surface to the other: the pointer's first sight
# of the second surface is no motion either.
xdotool mousemove $((key_output * 640 + 320)) 240
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "the program ended as the pointer went over output $key_output"
xdotool key space
await_status "$program_pid" 0 "$work/stderr"
program_pid=''
[[ ! -s $work/stderr ]] || fail "standard error was not empty: $(cat "$work/stderr")"
echo "saver_on_two_outputs: $program covered both outputs and ended on a key over output $key_output"
