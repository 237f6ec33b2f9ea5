#!/bin/bash
# Runs a program in its window on a private Xvfb server, checks screen pixels, types keys, checks the end.
#
# run_in_xvfb.sh PROGRAM_BINARY [options]
#   --title TITLE        window title to wait for (default: the binary's file name)
#   --env NAME=VALUE     set a variable for the program (repeatable)
#   --scale N            run with ECRANS_SCALE=N (default 1); with --fullscreen, the scale expected
#   --fullscreen         run with ECRANS_FULLSCREEN=1: a window covering the 1280x1024 screen, the
#                        frame centred in it
#   --pixel X,Y=R,G,B    the frame pixel (X, Y) must show exactly this colour; consecutive --pixel
#                        checks are made on one screenshot, retried until they hold or 10 s passed
#   --key KEYSYM         send a key with xdotool, e.g. Escape, F1, ctrl+a (the program must still run)
#   --type TEXT          type text with xdotool (the program must still run)
#   --pause SECONDS      sleep
#   (--pixel, --key, --type and --pause are repeatable and happen in the order given)
#   --expect-line TEXT   standard output must consist of exactly these lines (repeatable, in order)
#   --status N           expected exit status (default 0)
#
# Frame pixel (X, Y) is checked at both its top-left and bottom-right screen pixel; X and Y may lie
# outside the frame to check the letterbox.
set -euo pipefail

fail() {
  echo "run_in_xvfb: $*" >&2
  exit 1
}

[[ $# -ge 1 ]] || fail "usage: run_in_xvfb.sh PROGRAM_BINARY [options]"
binary=$1
shift
title=$(basename "$binary")
envs=() actions=() expected_lines=() expected_status=0 scale=1 fullscreen=''
while [[ $# -gt 0 ]]; do
  if [[ $1 == --fullscreen ]]; then
    fullscreen=1
    shift
    continue
  fi
  [[ $# -ge 2 ]] || fail "option $1 needs a value"
  case $1 in
    --scale) scale=$2 ;;
    --title) title=$2 ;;
    --env) envs+=("$2") ;;
    --pixel | --key | --type | --pause) actions+=("$1" "$2") ;;
    --expect-line) expected_lines+=("$2") ;;
    --status) expected_status=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ -x $binary ]] || fail "$binary is not an executable"

work=$(mktemp -d)
xvfb_pid='' program_pid=''
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x1024x24 "$work"

if [[ -n $fullscreen ]]; then
  envs=(ECRANS_FULLSCREEN=1 "${envs[@]}")
else
  envs=(ECRANS_SCALE="$scale" "${envs[@]}")
fi
env -u ECRANS_SCALE -u ECRANS_FULLSCREEN "${envs[@]}" "$binary" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

window=''
for _ in $(seq 100); do
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1) || true
  [[ -n $window ]] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window appeared: $(cat "$work/stderr")"
  sleep 0.1
done
[[ -n $window ]] || fail "no window titled $title appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X, Y, WIDTH, HEIGHT
frame_x=$X frame_y=$Y
if [[ -n $fullscreen ]]; then
  [[ $X -eq 0 && $Y -eq 0 && $WIDTH -eq 1280 && $HEIGHT -eq 1024 ]] ||
    fail "window is ${WIDTH}x${HEIGHT} at ($X, $Y), expected 1280x1024 at (0, 0)"
  frame_x=$(((1280 - 640 * scale) / 2)) frame_y=$(((1024 - 480 * scale) / 2))
else
  [[ $WIDTH -eq $((640 * scale)) && $HEIGHT -eq $((480 * scale)) ]] ||
    fail "window is ${WIDTH}x${HEIGHT}, expected $((640 * scale))x$((480 * scale)) at scale $scale"
fi

# Prints the root window pixel (x, y) of the last screenshot as R,G,B.
pixel_at() {
  local offset=$((($2 * 1280 + $1) * 3))
  od -An -tu1 -j "$offset" -N 3 "$work/screen.rgb" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}

# Screenshots until every pending pixel check holds; reports the mismatches after 10 s.
pixels=()
check_pixels() {
  [[ ${#pixels[@]} -gt 0 ]] || return 0
  local attempt check point want got mismatches left top corner
  for attempt in $(seq 50); do
    xwd -root -silent >"$work/screen.xwd"
    convert "xwd:$work/screen.xwd" -depth 8 "rgb:$work/screen.rgb"
    mismatches=''
    for check in "${pixels[@]}"; do
      point=${check%%=*} want=${check#*=}
      left=$((frame_x + ${point%%,*} * scale)) top=$((frame_y + ${point#*,} * scale))
      for corner in "$left $top" "$((left + scale - 1)) $((top + scale - 1))"; do
        got=$(pixel_at $corner)
        [[ $got == "$want" ]] || mismatches+=" ($point) shows $got at (${corner/ /, }), not $want;"
      done
    done
    [[ -z $mismatches ]] && break
    [[ $attempt -eq 50 ]] && fail "pixels differ:$mismatches"
    sleep 0.2
  done
  pixels=()
}

for ((i = 0; i < ${#actions[@]}; i += 2)); do
  [[ ${actions[i]} == --pixel ]] || check_pixels
  case ${actions[i]} in
    --pixel) pixels+=("${actions[i + 1]}") ;;
    --key | --type)
      kill -0 "$program_pid" 2>/dev/null || fail "the program ended before ${actions[i]} ${actions[i + 1]}"
      # xdotool reads the text in the locale's encoding: UTF-8 whatever the caller's locale.
      LC_ALL=C.UTF-8 xdotool "${actions[i]#--}" "${actions[i + 1]}"
      ;;
    --pause) sleep "${actions[i + 1]}" ;;
  esac
done
check_pixels

for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program is still running 10 s after the keys"
status=0
wait "$program_pid" || status=$?
program_pid=''
[[ $status -eq $expected_status ]] || fail "exit status $status, expected $expected_status; stderr: $(cat "$work/stderr")"

if [[ ${#expected_lines[@]} -gt 0 ]]; then
  mapfile -t got_lines <"$work/stdout"
  [[ "${got_lines[*]@Q}" == "${expected_lines[*]@Q}" ]] ||
    fail "standard output was $(printf '[%s] ' "${got_lines[@]}"), expected $(printf '[%s] ' "${expected_lines[@]}")"
fi
echo "run_in_xvfb: $title passed"
