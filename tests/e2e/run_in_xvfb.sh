#!/bin/bash
# Runs a program in its window on a private Xvfb server, checks screen pixels, types keys, checks the end.
#
# run_in_xvfb.sh PROGRAM_BINARY [options]
#   --title TITLE        window title to wait for (default: the binary's file name)
#   --env NAME=VALUE     set a variable for the program (repeatable)
#   --argument ARG       give the program this argument (repeatable, in order)
#   --scale N            run with ECRANS_SCALE=N (default 1); with --fullscreen, the scale expected
#   --default-scale      run without ECRANS_SCALE: the window must lie, decorations included, in the
#                        desktop's usable area (with --window-manager)
#   --fullscreen         run with ECRANS_FULLSCREEN=1: a window covering the 1280x1024 screen, the
#                        frame centred in it
#   --window-manager     run a window manager (openbox) on the server first
#   --panel N            a panel N pixels high at the bottom of the screen, which the window manager
#                        keeps free
#   --pixel X,Y=R,G,B    the frame pixel (X, Y) must show exactly this colour; consecutive --pixel
#                        checks are made on one screenshot, retried until they hold or 10 s passed
#   --snapshot SNAPSHOT  the whole frame must show, pixel for pixel, what the SNAPSHOT tool draws for
#                        the program started at that second (retried for up to 10 s)
#   --key KEYSYM         send a key with xdotool, e.g. Escape, F1, ctrl+a (the program must still run)
#   --key-until-end KEYSYM  send the key every 0.3 s until the program ends (for up to 10 s): for an
#                        answer that the program takes only after a pause of its own
#   --type TEXT          type text with xdotool (the program must still run)
#   --resize W,H         resize the window with xdotool and move it to the top-left corner
#   --wm-state CHANGE    ask the window manager to change the window's state with wmctrl -b, e.g.
#                        add,fullscreen or add,maximized_vert,maximized_horz
#   --geometry WxH+X+Y   the window's inside must come to have this size and place within 5 s
#   --saver-activates TOOL  the X server's screen saver, set to start after 1 s, must start (TOOL
#                        prints its state): the program does not hold it off
#   --icon SIZE          the window must carry an icon of SIZE x SIZE pixels (_NET_WM_ICON)
#   --close              close the window as a window manager does (WM_DELETE_WINDOW, with wmctrl)
#   --destroy            destroy the window from another client (xdotool windowclose)
#   --pause SECONDS      sleep
#   (the options from --pixel to --pause are repeatable and happen in the order given)
#   --expect-line TEXT   standard output must consist of exactly these lines (repeatable, in order)
#   --status N           expected exit status (default 0)
#
# The frame's place is found in the window's current size, at the largest scale that fits, centred.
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
envs=() arguments=() actions=() expected_lines=() expected_status=0 scale=1 fullscreen='' default_scale='' window_manager=''
panel=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --fullscreen) fullscreen=1; shift; continue ;;
    --default-scale) default_scale=1; shift; continue ;;
    --window-manager) window_manager=1; shift; continue ;;
    --close | --destroy) actions+=("$1" ''); shift; continue ;;
  esac
  [[ $# -ge 2 ]] || fail "option $1 needs a value"
  case $1 in
    --scale) scale=$2 ;;
    --title) title=$2 ;;
    --env) envs+=("$2") ;;
    --argument) arguments+=("$2") ;;
    --panel) panel=$2 ;;
    --pixel | --key | --key-until-end | --type | --pause | --snapshot | --resize | --wm-state | --geometry | --saver-activates | --icon)
      actions+=("$1" "$2") ;;
    --expect-line) expected_lines+=("$2") ;;
    --status) expected_status=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ -x $binary ]] || fail "$binary is not an executable"

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
start_test_display

# xdotool types a character missing from the keyboard map by mapping it onto a spare key just for that
# press; the program, told the map changed, may read the map again only after the press is undone and
# lose the character. So every character to type that the map lacks gets a key of its own beforehand.
for ((i = 0; i < ${#actions[@]}; i += 2)); do
  [[ ${actions[i]} == --type ]] || continue
  text=${actions[i + 1]}
  for ((c = 0; c < ${#text}; c++)); do
    code=$(LC_ALL=C.UTF-8 printf '%d' "'${text:c:1}")
    ((code >= 128)) || continue
    keysym=$(printf '0x%x' $((code < 256 ? code : 0x1000000 + code)))
    # Read whole first: a reader stopping early would end xmodmap with SIGPIPE and fail the pipe.
    keymap=$(xmodmap -pke)
    grep -qi " $keysym\b" <<<"$keymap" && continue
    spare=$(awk 'NF == 3 { print $2; exit }' <<<"$keymap")
    [[ -n $spare ]] || fail "no spare key for ${text:c:1}"
    xmodmap -e "keycode $spare = $keysym"
  done
done

[[ -n $window_manager ]] && start_window_manager "$work"
if [[ $panel -gt 0 ]]; then
  # Any window can be the panel: the window manager keeps free the strip its strut claims.
  xclock -geometry "1280x${panel}+0+$((1024 - panel))" 2>/dev/null &
  server_pids+=($!)
  for _ in $(seq 100); do
    panel_window=$(xdotool search --class xclock 2>/dev/null | head -n 1) || true
    [[ -n $panel_window ]] && break
    sleep 0.1
  done
  xprop -id "$panel_window" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0,0,0,$panel,0,0,0,0,0,0,0,1279"
  for _ in $(seq 50); do
    xprop -root _NET_WORKAREA | grep -q "0, 0, 1280, $((1024 - panel))," && break
    sleep 0.1
  done
fi

if [[ -n $fullscreen ]]; then
  envs=(ECRANS_FULLSCREEN=1 "${envs[@]}")
elif [[ -z $default_scale ]]; then
  envs=(ECRANS_SCALE="$scale" "${envs[@]}")
fi
env -u ECRANS_SCALE -u ECRANS_FULLSCREEN "${envs[@]}" "$binary" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

window=''
for _ in $(seq 100); do
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1) || true
  [[ -n $window ]] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window appeared: $(cat "$work/stderr")"
  sleep 0.1
done
[[ -n $window ]] || fail "no window titled $title appeared"
# The window exists before it is shown: keys sent then would go elsewhere. Wait until it is viewable
# and, under a window manager, has the keyboard focus (a bare server gives the keys to the window under
# the pointer, which is in the middle of the screen, where the window opens). A window manager busy on
# a loaded machine may map the window without focusing it: then it is asked to.
for attempt in $(seq 200); do
  if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    [[ -z $window_manager || $(xdotool getwindowfocus 2>/dev/null) == "$window" ]] && break
    if ((attempt % 20 == 0)); then
      xdotool windowactivate "$window" 2>/dev/null || true
      xdotool windowfocus "$window" 2>/dev/null || true
    fi
  fi
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window was shown: $(cat "$work/stderr")"
  sleep 0.1
done
[[ $attempt -lt 200 ]] || fail "the window was not shown with the keyboard focus within 20 s:" \
  "$(xwininfo -id "$window" 2>&1 | grep 'Map State'), focus on $(xdotool getwindowfocus 2>&1), not $window"
# Sets X, Y, WIDTH and HEIGHT to the place and size of the window's inside on the screen.
read_geometry() {
  eval "$(xwininfo -id "$window" | awk '
    /Absolute upper-left X/ { print "X=" $NF } /Absolute upper-left Y/ { print "Y=" $NF }
    /Width:/ { print "WIDTH=" $NF } /Height:/ { print "HEIGHT=" $NF }')"
}

# Sets frame_x, frame_y and scale from the window's current size: the largest scale that fits, centred
# (and the same as picture_x, picture_y and picture_width for await_snapshot).
locate_frame() {
  read_geometry
  place_picture "$X" "$Y" "$WIDTH" "$HEIGHT"
  # Smaller than the frame only while the window changes its size: a check retries.
  scale=$((picture_scale > 0 ? picture_scale : 1))
  frame_x=$picture_x frame_y=$picture_y
}

# Waits until the window's inside has the size and place WxH+X+Y.
await_geometry() {
  local attempt
  for attempt in $(seq 50); do
    read_geometry
    [[ "${WIDTH}x${HEIGHT}+$X+$Y" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the window is ${WIDTH}x${HEIGHT}+$X+$Y, not $1"
}

# Whether the window has the size and place it must take first; says why not in $misplaced.
window_placed() {
  read_geometry
  if [[ -n $default_scale ]]; then
    # The decorated window lies in the usable area, at the largest scale whose decorated window fits.
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r area_x area_y area_width area_height _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
    ((X - left >= area_x && Y - top >= area_y && X + WIDTH + right <= area_x + area_width &&
      Y + HEIGHT + bottom <= area_y + area_height)) || {
      misplaced="the window ${WIDTH}x${HEIGHT}+$X+$Y with its frame ($left, $right, $top, $bottom) leaves the area"
      misplaced+=" ${area_width}x${area_height}+$area_x+$area_y"
      return 1
    }
    place_picture 0 0 $((area_width - left - right)) $((area_height - top - bottom))
    fits=$((picture_scale > 0 ? picture_scale : 1))
    [[ $WIDTH -eq $((640 * fits)) && $HEIGHT -eq $((480 * fits)) ]] ||
      { misplaced="window is ${WIDTH}x${HEIGHT}, expected scale $fits"; return 1; }
  else
    [[ $WIDTH -eq $((640 * scale)) && $HEIGHT -eq $((480 * scale)) ]] ||
      { misplaced="window is ${WIDTH}x${HEIGHT}, expected $((640 * scale))x$((480 * scale)) at scale $scale"; return 1; }
  fi
}

if [[ -n $fullscreen ]]; then
  await_geometry 1280x1024+0+0
else
  # The window may still be taking its place (the window manager's frame first, then the size).
  for attempt in $(seq 50); do
    window_placed && break
    [[ $attempt -eq 50 ]] && fail "$misplaced"
    sleep 0.1
  done
fi
locate_frame

# Prints the root window pixel (x, y) of the last screenshot as R,G,B.
pixel_at() {
  # While the window moves, its frame may reach past the screen for a moment: no pixel there.
  ((0 <= $1 && $1 < 1280 && 0 <= $2 && $2 < 1024)) || { echo off-screen; return; }
  local offset=$((($2 * 1280 + $1) * 3))
  od -An -tu1 -j "$offset" -N 3 "$work/screen.rgb" | awk '{ printf "%d,%d,%d", $1, $2, $3 }'
}

# Screenshots until every pending pixel check holds; reports the mismatches after 10 s.
pixels=()
check_pixels() {
  [[ ${#pixels[@]} -gt 0 ]] || return 0
  local attempt check point want got mismatches left top corner
  for attempt in $(seq 50); do
    locate_frame
    mismatches=''
    # The server may refuse the image while a window changes under load: the attempt is retried.
    if xwd -root -silent >"$work/screen.xwd" 2>"$work/xwd.log"; then
      convert "xwd:$work/screen.xwd" -depth 8 "rgb:$work/screen.rgb"
      for check in "${pixels[@]}"; do
        point=${check%%=*} want=${check#*=}
        left=$((frame_x + ${point%%,*} * scale)) top=$((frame_y + ${point#*,} * scale))
        for corner in "$left $top" "$((left + scale - 1)) $((top + scale - 1))"; do
          got=$(pixel_at $corner)
          [[ $got == "$want" ]] || mismatches+=" ($point) shows $got at (${corner/ /, }), not $want;"
        done
      done
    else
      mismatches=" the screen could not be read: $(head -n 1 "$work/xwd.log")"
    fi
    [[ -z $mismatches ]] && break
    [[ $attempt -eq 50 ]] && fail "pixels differ:$mismatches"
    sleep 0.2
  done
  pixels=()
}

# The X server's screen saver, started by 1 s without input, must come on while the program runs;
# the tool $1 prints its state.
check_saver_activates() {
  xset s 1 0
  local state attempt
  for attempt in $(seq 100); do
    state=$("$1" 2>&1) || true
    [[ $state == on ]] && break
    sleep 0.1
  done
  xset s 0 0
  [[ $state == on ]] || fail "the screen saver is $state after 10 s of a 1 s timeout"
}

for ((i = 0; i < ${#actions[@]}; i += 2)); do
  [[ ${actions[i]} == --pixel ]] || check_pixels
  [[ ${actions[i]} == --pause || ${actions[i]} == --snapshot || ${actions[i]} == --geometry ]] ||
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before ${actions[i]} ${actions[i + 1]}"
  case ${actions[i]} in
    --pixel) pixels+=("${actions[i + 1]}") ;;
    --key | --type)
      kill -0 "$program_pid" 2>/dev/null || fail "the program ended before ${actions[i]} ${actions[i + 1]}"
      # xdotool reads the text in the locale's encoding: UTF-8 whatever the caller's locale.
      LC_ALL=C.UTF-8 xdotool "${actions[i]#--}" "${actions[i + 1]}"
      ;;
    --pause) sleep "${actions[i + 1]}" ;;
    --key-until-end)
      for _ in $(seq 33); do
        kill -0 "$program_pid" 2>/dev/null || break
        xdotool key "${actions[i + 1]}"
        sleep 0.3
      done
      ;;
    --snapshot)
      await_snapshot "${actions[i + 1]}" "$(basename "$binary")" "$program_pid" "$work" locate_frame -root ||
        fail "in the window at scale $scale"
      ;;
    --resize)
      xdotool windowsize "$window" "${actions[i + 1]%,*}" "${actions[i + 1]#*,}"
      xdotool windowmove "$window" 0 0
      ;;
    --wm-state) wmctrl -ir "$window" -b "${actions[i + 1]}" ;;
    --geometry) await_geometry "${actions[i + 1]}" ;;
    --saver-activates) check_saver_activates "${actions[i + 1]}" ;;
    --icon)
      # Read whole first: grep -q stopping early would end xprop with SIGPIPE and fail the pipe.
      icon=$(xprop -id "$window" _NET_WM_ICON)
      [[ $icon == *"Icon (${actions[i + 1]} x ${actions[i + 1]})"* ]] ||
        fail "the window has no ${actions[i + 1]} x ${actions[i + 1]} icon"
      ;;
    --close) wmctrl -ic "$window" ;;
    --destroy) xdotool windowclose "$window" ;;
  esac
done
check_pixels

await_status "$program_pid" "$expected_status" "$work/stderr"
program_pid=''

if [[ ${#expected_lines[@]} -gt 0 ]]; then
  mapfile -t got_lines <"$work/stdout"
  [[ "${got_lines[*]@Q}" == "${expected_lines[*]@Q}" ]] ||
    fail "standard output was $(printf '[%s] ' "${got_lines[@]}"), expected $(printf '[%s] ' "${expected_lines[@]}")"
fi
echo "run_in_xvfb: $title passed"
