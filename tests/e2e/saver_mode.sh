#!/bin/bash
# Runs a program with --saver (or full screen) on a private Xvfb server: it must cover the screen
# without a mouse pointer, show snapshot's picture, and end with status 0 on the user's first input.
#
# saver_mode.sh PROGRAM_BINARY SNAPSHOT_BINARY CURSOR_STATE [options]
#   --screen WxH         the screen's size (default 1280x1024)
#   --window-manager     run a window manager (openbox) on the server first
#   --arg ARGUMENT       one more argument after --saver (repeatable)
#   --instead ARGUMENT   this argument in place of --saver (e.g. --fullscreen, with --arg --drift: a
#                        program whose own key ends it)
#   --env NAME=VALUE     set a variable for the program (repeatable)
#   --places N           the picture must be seen, pixel for pixel snapshot's at that second and on
#                        black, at N different places of the screen (default 1; with drift, as many
#                        moves as the test's ECRANS_DRIFT_STEP_MS brings)
#   --centred            the picture must lie centred (with --no-drift)
#   --starts N           instead of a picture, the program (a probe that ends by itself) must have
#                        printed "start" N times: its body starts again at its own end
#   --jiggle             move the pointer by 3 pixels; the program must still run once it has shown a
#                        later second's picture (so it has taken the motion)
#   --end key|click|motion|diagonal|term  end it as the user does (a key, a click, the pointer moved
#                        40 pixels, or 8 pixels along each axis: 11.3 pixels away) or as an idle daemon
#                        does (SIGTERM); the program must then end with status 0
#
# CURSOR_STATE is the tool that tells whether the server shows a pointer.
set -euo pipefail

fail() {
  echo "saver_mode: $*" >&2
  exit 1
}

[[ $# -ge 3 && -x $1 && -x $2 && -x $3 ]] || fail "usage: saver_mode.sh PROGRAM_BINARY SNAPSHOT_BINARY CURSOR_STATE [options]"
binary=$1 snapshot=$2 cursor_state=$3
shift 3
screen=1280x1024 window_manager='' mode=--saver arguments=() envs=() places=1 centred='' jiggle='' ending='' starts=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --window-manager) window_manager=1; shift; continue ;;
    --centred) centred=1; shift; continue ;;
    --jiggle) jiggle=1; shift; continue ;;
  esac
  [[ $# -ge 2 ]] || fail "option $1 needs a value"
  case $1 in
    --screen) screen=$2 ;;
    --arg) arguments+=("$2") ;;
    --instead) mode=$2 ;;
    --env) envs+=("$2") ;;
    --places) places=$2 ;;
    --starts) starts=$2 ;;
    --end) ending=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ $ending == key || $ending == click || $ending == motion || $ending == diagonal || $ending == term ]] ||
  fail "--end must be key, click, motion, diagonal or term"
width=${screen%x*} height=${screen#*x}
name=$(basename "$binary")

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
# The scale the whole screen takes the picture at.
place_picture 0 0 "$width" "$height"
scale=$picture_scale
make_test_scratch
start_xvfb "${screen}x24" "$work"
[[ -n $window_manager ]] && start_window_manager "$work"

env -u ECRANS_SCALE -u ECRANS_FULLSCREEN "${envs[@]}" "$binary" "$mode" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

# The window, shown over the whole screen: waited for up to a minute, as a loaded machine may take long.
window='' x='' y='' w='' h='' covered=''
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before it covered the screen: $(cat "$work/stderr")"
  [[ -n $window ]] || window=$(xdotool search --name "^${name}\$" 2>/dev/null | head -n 1) || true
  if [[ -n $window ]] && geometry=$(xwininfo -id "$window" 2>/dev/null) && [[ $geometry == *'IsViewable'* ]]; then
    read -r x y w h < <(awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }' <<<"$geometry")
    [[ "$x $y $w $h" == "0 0 $width $height" ]] && covered=yes && break
  fi
  sleep 0.1
done
[[ -n $covered ]] || fail "the window did not cover the screen within 60 s (${window:-no window}: $x $y $w $h," \
  "$(xwininfo -id "${window:-0}" 2>/dev/null | sed -n 's/^ *Map State: //p'))"

# The pointer lies over the window, which shows none.
xdotool mousemove $((width / 2)) $((height / 2))
for attempt in $(seq 100); do
  [[ $("$cursor_state") == hidden ]] && break
  sleep 0.1
done
[[ $("$cursor_state") == hidden ]] || fail "the mouse pointer shows over the screen saver"

# The picture, where it lies.
locate_centred() { place_picture 0 0 "$width" "$height"; }
if ((starts > 0)); then
  for _ in $(seq 200); do
    (($(grep -c '^start$' "$work/stdout") >= starts)) && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/stderr")"
    sleep 0.1
  done
  (($(grep -c '^start$' "$work/stdout") >= starts)) || fail "the body started $(grep -c '^start$' "$work/stdout") times, not $starts"
elif [[ -n $centred ]]; then
  await_snapshot "$snapshot" "$name" "$program_pid" "$work" locate_centred -root || fail "not centred"
fi
if ((starts == 0)); then
  await_placed_snapshots "$snapshot" "$name" "$program_pid" "$work" "$scale" "$places" 0 -root ||
    fail "on the screen at scale $scale"
  echo "saver_mode: seen at ${seen_places[*]}"
fi

if [[ -n $jiggle ]]; then
  xdotool mousemove_relative -- 3 -3
  jiggled=$(date +%s.%N)
  # A picture of a second after the motion: the program has taken it, and still runs.
  await_placed_snapshots "$snapshot" "$name" "$program_pid" "$work" "$scale" 1 \
    "$(awk -v t="$jiggled" 'BEGIN { printf "%.3f", t + 1.2 }')" -root || fail "after a motion of 3 pixels"
fi

case $ending in
  key) xdotool key space ;;
  click) xdotool click 1 ;;
  motion) xdotool mousemove_relative -- 40 0 ;;
  diagonal) xdotool mousemove_relative -- 8 8 ;;
  term) kill -TERM "$program_pid" ;;
esac
await_status "$program_pid" 0 "$work/stderr"
program_pid=''
echo "saver_mode: $name covered the screen and ended on $ending with status 0"
