#!/bin/bash
# Runs a program as a screen saver runs it, drawing into a window it is given, on a private Xvfb
# server (1280x1024), checks what it shows and does, then ends it with SIGTERM as the screen saver does.
#
# run_as_saver.sh PROGRAM_BINARY [options]
#   --window WxH BARE_WINDOW  give the program a plain window of this size at the top-left corner, made
#                        by the BARE_WINDOW tool (-window-id ID); without it, -root (the whole screen)
#   --by-environment     name the window in XSCREENSAVER_WINDOW instead, with no arguments
#   --preview            give it as a screen saver's settings dialog gives its preview: --root --window-id 0xID
#   --env NAME=VALUE     set a variable for the program (repeatable)
#   --arg ARGUMENT       one more argument after the window's (repeatable), e.g. --no-drift
#   --snapshot SNAPSHOT  the picture must be, pixel for pixel, what SNAPSHOT draws at that second: at the
#                        largest scale that fits the window, or shrunk when the window is smaller than the
#                        frame, centred (retried for up to 10 s)
#   --resize WxH         resize the plain window
#   --pause SECONDS      sleep
#   --starts N           the program must have printed "start" at least N times by now
#   --report ROW         standard error must hold the report line (and at most the line naming the
#                        path that was tried), the program must still run, and text row ROW (1-30, 16
#                        frame rows each) of the picture must hold lit pixels (awaited for up to 10 s)
#   --line TEXT          standard error must come to hold a line that starts with TEXT, and only report
#                        lines, while the program still runs (awaited for up to 10 s)
#   (the options from --snapshot to --line are repeatable and happen in the order given)
#   --limit-memory BYTES run the program with at most this much address space (prlimit --as)
#   --destroy            at the end, destroy the plain window (its client ends) instead of SIGTERM
#   --status N           the exit status expected after SIGTERM (default 0)
set -euo pipefail

fail() {
  echo "run_as_saver: $*" >&2
  exit 1
}

[[ $# -ge 1 && -x $1 ]] || fail "usage: run_as_saver.sh PROGRAM_BINARY [options]"
binary=$1
shift
window_size='' bare_window='' by_environment='' preview='' destroy='' envs=() extra_arguments=() actions=() limit=()
expected_status=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --by-environment) by_environment=1; shift; continue ;;
    --preview) preview=1; shift; continue ;;
    --destroy) destroy=1; shift; continue ;;
    --window) window_size=$2 bare_window=$3; shift 3; continue ;;
  esac
  [[ $# -ge 2 ]] || fail "option $1 needs a value"
  case $1 in
    --env) envs+=("$2") ;;
    --arg) extra_arguments+=("$2") ;;
    --snapshot | --resize | --pause | --starts | --report | --line) actions+=("$1" "$2") ;;
    --limit-memory) limit=(prlimit "--as=$2") ;;
    --status) expected_status=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
work=$(mktemp -d)
program_pid='' window_pid=''
trap '[[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
      [[ -n $window_pid ]] && kill "$window_pid" 2>/dev/null || true; stop_servers; rm -rf "$work"' EXIT
start_xvfb 1280x1024x24 "$work"

window=$(xwininfo -root | awk '/Window id:/ { print $4 }')
if [[ -n $window_size ]]; then
  "$bare_window" "${window_size%x*}" "${window_size#*x}" >"$work/window" &
  window_pid=$!
  for _ in $(seq 100); do
    [[ -s $work/window ]] && break
    sleep 0.1
  done
  window=$(head -n 1 "$work/window")
  [[ -n $window ]] || fail "the plain window did not appear"
  arguments=(-window-id "$window")
  [[ -n $preview ]] && arguments=(--root --window-id "$window")
else
  arguments=(-root)
fi
if [[ -n $by_environment ]]; then
  envs+=(XSCREENSAVER_WINDOW="$window")
  arguments=()
fi
arguments+=("${extra_arguments[@]}")
env "${envs[@]}" "${limit[@]}" "$binary" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

# Sets picture_x, picture_y and picture_width: where the program shows its picture in the window now.
locate_picture() {
  local width height
  eval "$(xwininfo -id "$window" | awk '/Width:/ { print "width=" $NF } /Height:/ { print "height=" $NF }')"
  place_picture 0 0 "$width" "$height"
}

# Standard error holds the report line, then at most the line naming the path that was tried, and
# nothing else.
only_report_lines() {
  if grep -qv -e ' in module ' -e "^$(basename "$binary"): " "$work/stderr"; then
    fail "standard error holds more than the report: $(cat "$work/stderr")"
  fi
}

for ((i = 0; i < ${#actions[@]}; i += 2)); do
  case ${actions[i]} in
    --snapshot)
      await_snapshot "${actions[i + 1]}" "$(basename "$binary")" "$program_pid" "$work" locate_picture -id "$window" ||
        fail "in the window; the program said: $(cat "$work/stderr")"
      ;;
    --resize) xdotool windowsize "$window" "${actions[i + 1]%x*}" "${actions[i + 1]#*x}" ;;
    --pause) sleep "${actions[i + 1]}" ;;
    --starts)
      starts=$(grep -c '^start$' "$work/stdout" || true)
      ((starts >= ${actions[i + 1]})) || fail "the program started $starts times, not ${actions[i + 1]} or more"
      ;;
    --report)
      brightest=0
      for _ in $(seq 40); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended after its report: $(cat "$work/stderr")"
        if grep -q ' in module ' "$work/stderr"; then
          locate_picture
          row_top=$((picture_y + picture_width * (${actions[i + 1]} - 1) * 16 / 640))
          xwd -id "$window" -silent >"$work/window.xwd"
          brightest=$(convert "xwd:$work/window.xwd" -crop "${picture_width}x$((picture_width * 16 / 640))+$picture_x+$row_top" \
            +repage -colorspace gray -format '%[fx:maxima]' info:)
          [[ $brightest == 1 ]] && break
        fi
        sleep 0.25
      done
      [[ $brightest == 1 ]] || fail "text row ${actions[i + 1]} of the picture stays dark; the program said: $(cat "$work/stderr")"
      only_report_lines
      ;;
    --line)
      for _ in $(seq 40); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/stderr")"
        grep -qF -- "${actions[i + 1]}" <(cut -c "1-${#actions[i + 1]}" "$work/stderr") && break
        sleep 0.25
      done
      grep -qF -- "${actions[i + 1]}" <(cut -c "1-${#actions[i + 1]}" "$work/stderr") ||
        fail "standard error does not hold a line starting with ${actions[i + 1]}: $(cat "$work/stderr")"
      only_report_lines
      ;;
  esac
done

kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the screen saver ended it: $(cat "$work/stderr")"
if [[ -n $destroy ]]; then
  kill "$window_pid"
  window_pid=''
else
  kill -TERM "$program_pid"
fi
await_status "$program_pid" "$expected_status" "$work/stderr"
program_pid=''
echo "run_as_saver: $(basename "$binary") drew in the screen saver's window and ended with $expected_status"
