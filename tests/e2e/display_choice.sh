#!/bin/bash
# --display N puts the program's window on that monitor of a desktop with two, and its picture there
# is snapshot's, pixel for pixel.
#
# display_choice.sh x11 PROGRAM_BINARY SNAPSHOT_BINARY
#   an X server with two outputs (1024x768 at the left, 800x600 beside it): without --display, with
#   --display 0 and in full screen the frame lies centred on the first; with --display 1, in a window,
#   full screen and as a screen saver (--saver), centred on the second, the full-screen window
#   covering exactly that output; --saver without --display covers both, centred on each, and a key
#   ends it, or under a window manager a motion
# display_choice.sh wayland PROGRAM_BINARY SNAPSHOT_BINARY
#   weston with two 640x480 outputs: full screen with --display 0 and 1 and --saver with --display 1,
#   the frame fills that output (and so does not drift)
set -euo pipefail

fail() {
  echo "display_choice: $*" >&2
  exit 1
}

[[ $# -eq 3 && ($1 == x11 || $1 == wayland) && -x $2 && -x $3 ]] ||
  fail "usage: display_choice.sh x11|wayland PROGRAM_BINARY SNAPSHOT_BINARY"
mode=$1 binary=$2 snapshot=$3
program=$(basename "$binary")
source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
make_test_scratch

# Each case: the arguments, then where the frame's top-left corner must lie on the screen, then (or
# "-") the geometry WxH+X+Y the window must have.
if [[ $mode == x11 ]]; then
  # Xorg takes a configuration of the test's own only from root.
  if [[ $(id -u) -ne 0 ]]; then
    echo "display_choice: skipped: an X server with two outputs needs root here (Xorg's dummy driver)"
    exit 77
  fi
  start_dummy_xorg "$work"
  cases=("--scale 1|192,144|640x480+192+144" "--scale 1 --display 0|192,144|-" "--scale 1 --display 1|1104,60|640x480+1104+60"
         "--fullscreen --display 1|1104,60|800x600+1024+0" "--fullscreen|192,144|1024x768+0+0"
         "--saver --no-drift --display 1|1104,60|800x600+1024+0")
  launch=(env -u WAYLAND_DISPLAY -u ECRANS_SCALE -u ECRANS_FULLSCREEN)
else
  start_xvfb 1280x1024x24 "$work"
  start_weston "$work" 640 480 ecrans-e2e 2
  cases=("--fullscreen --display 0|0,0|-" "--fullscreen --display 1|640,0|-" "--saver --display 1|640,0|-")
  launch=(env -u DISPLAY -u ECRANS_SCALE -u ECRANS_FULLSCREEN WAYLAND_DISPLAY=ecrans-e2e)
fi

# The list of monitors names both, numbered as --display takes them.
"${launch[@]}" "$binary" --list-displays >"$work/displays" 2>"$work/stderr" || fail "--list-displays: $(cat "$work/stderr")"
[[ $(grep -c '^[01]: [0-9]*x[0-9]* at [0-9]*,[0-9]*' "$work/displays") -eq 2 ]] || fail "--list-displays says: $(cat "$work/displays")"

for entry in "${cases[@]}"; do
  IFS='|' read -r arguments corner geometry <<<"$entry"
  read -r -a words <<<"$arguments"
  "${launch[@]}" "$binary" "${words[@]}" >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
  locate_picture() { picture_x=${corner%,*} picture_y=${corner#*,} picture_width=640; }
  await_snapshot "$snapshot" "$program" "$program_pid" "$work" locate_picture -root ||
    fail "with $arguments the frame is not at $corner: $(cat "$work/stderr")"
  if [[ $geometry != - ]]; then
    window=$(xdotool search --name "^$program\$" | head -n 1)
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "x=" $NF } /Absolute upper-left Y/ { print "y=" $NF }
                                        /Width:/ { print "w=" $NF } /Height:/ { print "h=" $NF }')"
    [[ ${w}x$h+$x+$y == "$geometry" ]] || fail "with $arguments the window is ${w}x$h+$x+$y, not $geometry"
  fi
  kill -TERM "$program_pid"
  await_status "$program_pid" 0 "$work/stderr"
  program_pid=''
done
# --saver on both monitors, each window covering its own: without a window manager ended by a key,
# then under one ended by a motion.
saver_on_both() {
  local ending=$1
  "${launch[@]}" "$binary" --saver --no-drift >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
  for corner in 192,144 1104,60; do
    locate_picture() { picture_x=${corner%,*} picture_y=${corner#*,} picture_width=640; }
    await_snapshot "$snapshot" "$program" "$program_pid" "$work" locate_picture -root ||
      fail "as a screen saver on both monitors the frame is not at $corner: $(cat "$work/stderr")"
  done
  windows=$(xdotool search --name "^$program\$" | wc -l)
  [[ $windows -eq 2 ]] || fail "as a screen saver on both monitors the program shows $windows windows, not 2"
  if [[ $ending == key ]]; then xdotool key space; else xdotool mousemove_relative -- 20 0; fi
  await_status "$program_pid" 0 "$work/stderr"
  program_pid=''
}
if [[ $mode == x11 ]]; then
  saver_on_both key
  start_window_manager "$work"
  saver_on_both motion
fi
echo "display_choice: $program showed its picture on the chosen monitor in ${#cases[@]} cases ($mode)"
