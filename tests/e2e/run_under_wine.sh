#!/usr/bin/env bash
# Runs the Windows programs and screen savers of the cross-build under Wine, on a private Xvfb of
# 1280 x 1024, and checks one case; every wait is for a state (a window shown, a line written, a
# picture drawn, the program ended), up to two minutes each.
#
# usage: run_under_wine.sh PREFIX SNAPSHOT STAGE TOOLS CASE ARGUMENT...
#   PREFIX    the Wine prefix (made by the case "prefix"; the other cases only use it)
#   SNAPSHOT  the native build's snapshot tool
#   STAGE     the folder of the .exe and .scr files and their ecrans-data folder
#   TOOLS     the folder of the test programs window_probe.exe, preview_host.exe and display_mode.exe
# cases:
#   prefix                          makes PREFIX anew (the slow first start of Wine, once per run)
#   window PROGRAM TIME KEY [NAME=VALUE | --OPTION...]
#                                   PROGRAM.exe (with those settings in its environment) on the clock
#                                   held at TIME shows snapshot's picture of TIME at its scale and has
#                                   its icon, and KEY ends it with status 0
#   alt_enter PROGRAM TIME          Alt+Enter shows PROGRAM.exe full screen and back, snapshot's picture
#                                   each time, and is no keystroke; a space then ends it with status 0
#   keys KEY... -- LINE...          window_probe.exe shows the 16 colours exactly; the xdotool KEYs
#                                   give the keystrokes LINE... (codes in decimal), the last one Esc
#   failure                         segmots.exe on an empty data folder writes the report and its
#                                   detail, shows the report and waits; a key ends it with 255
#   refused_file link|directory     segmots.exe with its word list as a link out of the data folder or
#                                   as a directory reports it and ends with 255 after a key
#   refused_setting PROGRAM LINE ARG...
#                                   PROGRAM.exe with ARG... writes the report of LINE on standard
#                                   error and waits; a key ends it with 255
#   saver PROGRAM TIME ENDER [SWITCH]
#                                   PROGRAM.scr SWITCH (default /s) shows snapshot's picture full
#                                   screen in a window kept out of the task bar and the window
#                                   switcher, and ENDER (key, click, motion, or activation: another
#                                   program's window comes to the front) ends it with status 0
#   drift PROGRAM TIME              PROGRAM.scr /s shows snapshot's picture in the middle of the room
#                                   its 1280 x 1024 window leaves (0 x 64: 32 pixels down), and after
#                                   its first move (ECRANS_DRIFT_STEP_MS=10000: 10 s) one stride (4
#                                   pixels) further down
#   monitors PROGRAM TIME           on an X server of two monitors side by side (1024 x 768, 800 x 600),
#                                   PROGRAM.exe --list-displays lists both, PROGRAM.scr /s shows
#                                   snapshot's picture on each, and once display_mode.exe has set the
#                                   second to 640 x 480, on each monitor as it now is; a key ends it
#                                   with status 0
#   manifest                        every .exe and .scr of the stage holds the application manifest
#                                   that declares it aware of each monitor's display scaling
#   preview PROGRAM [SWITCH]        PROGRAM.scr SWITCH HWND (default /p; "/p:" joins the number) fills
#                                   the small window of preview_host.exe and ends with status 0 when
#                                   that window closes
#   settings PROGRAM [ARG]          PROGRAM.scr [ARG] shows a message box; Enter ends it with status 0
#   refused FILE LINE ARG...        FILE (a .exe or .scr of the stage) with ARG... writes LINE, or with
#                                   LINE "-" one line of its own, on standard error and ends with
#                                   status 2
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=snapshot_match.sh
source "$here/snapshot_match.sh"

prefix=$1 snapshot=$2 stage=$3 tools=$4 case=$5
shift 5
icons=$(dirname "$snapshot")/../icons  # the native build's icon pictures
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
# Without the .NET and HTML engines, which Wine would otherwise offer to download.
export WINEDLLOVERRIDES='mscoree,mshtml='
unset ECRANS_SCALE ECRANS_FULLSCREEN ECRANS_CLOCK ECRANS_DRIVE_C ECRANS_DRIFT_STEP_MS

if [[ $case == monitors ]]; then
  make_test_scratch
  start_dummy_xorg "$work"
else
  start_test_display
fi
# What this case started in Wine goes with its server; then the display and the scratch directory.
trap 'wineserver -k 2>/dev/null || true; stop_servers; rm -rf "$work"' EXIT

# fail MESSAGE: ends the case as failed.
fail() {
  echo "$case: $*" >&2
  for log in "$work"/*.log; do [[ -s $log ]] && { echo "--- $(basename "$log"):" >&2; cat "$log" >&2; }; done
  exit 1
}

# await_within SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, for up to SECONDS (and once
# more after them).
await_within() {
  local end=$((SECONDS + $1)) what=$2
  shift 2
  until "$@"; do
    ((SECONDS < end)) || fail "never: $what"
    sleep 0.25
  done
}

# await WHAT COMMAND...: runs COMMAND until it succeeds, for up to two minutes.
await() { await_within 120 "$@"; }

# running: whether the program started last still runs.
running() { kill -0 "$program_pid" 2>/dev/null; }

# ended_with STATUS: waits for the program started last to end and checks its exit status.
ended_with() {
  local status=0
  await "the end of the program" eval '! running'
  wait "$program_pid" || status=$?
  program_pid=''
  [[ $status == "$1" ]] || fail "ended with status $status instead of $1"
}

# viewable XWININFO_ARGUMENT...: whether the window xwininfo is asked about is mapped; sets window_x,
# window_y, window_width and window_height (of the client area, which is the X window under Wine
# without a window manager).
viewable() {
  local info
  info=$(xwininfo "$@" 2>/dev/null) || return 1
  grep -q 'Map State: IsViewable' <<<"$info" || return 1
  window_x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  window_y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  window_width=$(awk '/Width:/ { print $NF }' <<<"$info")
  window_height=$(awk '/Height:/ { print $NF }' <<<"$info")
}

# shown NAME: whether a window titled NAME is mapped, its place and size set as viewable sets them.
shown() { viewable -name "$1"; }

# shown_at NAME X Y WIDTH HEIGHT: whether one of the windows titled NAME is mapped at X,Y with a
# client area of WIDTH x HEIGHT, its place and size then set as viewable sets them.
shown_at() {
  local id
  for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
    viewable -id "$id" && [[ "$window_x,$window_y,$window_width,$window_height" == "$2,$3,$4,$5" ]] && return 0
  done
  return 1
}

# skips_task_bar NAME: whether the window titled NAME asks to be left out of the task bar and the
# window switcher, as Wine says a tool window's state.
skips_task_bar() {
  local state
  state=$(xprop -notype -name "$1" _NET_WM_STATE 2>/dev/null) || return 1
  [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_KDE_NET_WM_STATE_SKIP_SWITCHER* ]]
}

# locate_picture: the picture's place in the window last shown: the largest whole scale that fits,
# centred.
locate_picture() { place_picture "$window_x" "$window_y" "$window_width" "$window_height"; }

# shows_snapshot PROGRAM TIME: whether the screen shows, where locate_picture says, the picture that
# snapshot draws for PROGRAM at TIME; mismatch.log says how it differed (fail shows it).
shows_snapshot() {
  xwd -silent -root >"$work/shot.xwd"
  frame_matches_snapshot "$snapshot" "$1" "xwd:$work/shot.xwd" "$picture_x" "$picture_y" "$picture_width" "$work" \
    "$2" 2>"$work/mismatch.log"
}

# has_line FILE LINE: whether FILE holds the line (Windows ends lines with CR LF).
has_line() { tr -d '\r' <"$1" 2>/dev/null | grep -qxF -- "$2"; }

# start COMMAND...: runs the command under Wine in the background, its output in program.log and
# its errors in errors.log.
start() {
  wine "$@" >"$work/program.log" 2>"$work/errors.log" &
  program_pid=$!
}

# The colour of the screen pixel at X, Y as R,G,B.
pixel_at() {
  convert "xwd:$work/shot.xwd" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}

program_pid=''
case $case in
  prefix)
    rm -rf "$prefix"
    wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
    wineserver --wait
    ;;
  window)
    program=$1 time=$2 key=$3
    shift 3
    options=()
    for setting in "$@"; do
      if [[ $setting == --* ]]; then options+=("$setting"); else export "${setting?}"; fi
    done
    ECRANS_CLOCK=$time ECRANS_SCALE=1 start "$stage/$program.exe" "${options[@]}"
    await "a window titled $program" shown "$program"
    locate_picture
    await "snapshot's picture of $program at $time, $picture_width pixels wide" \
      shows_snapshot "$program" "$time"
    # The window's 32 x 32 icon is the program's icon picture of that size, pixel for pixel (ARGB).
    xprop -notype -name "$program" 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' | tr -d ' ' >"$work/icon.txt"
    sed -n '1,2p' "$work/icon.txt" | tr '\n' ' ' | grep -qx '32 32 ' || fail "the first icon is not 32 x 32"
    convert "$icons/$program/32.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
      awk '{ printf "%.0f\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }' >"$work/expected_icon.txt"
    sed -n '3,1026p' "$work/icon.txt" | cmp -s - "$work/expected_icon.txt" || fail "the window's icon is not $program's"
    xdotool key "$key"
    ended_with 0
    ;;
  alt_enter)
    program=$1 time=$2
    ECRANS_CLOCK=$time ECRANS_SCALE=1 start "$stage/$program.exe"
    sizes=(640x480 1280x1024 640x480)
    for step in "${!sizes[@]}"; do
      size=${sizes[step]}
      if ((step > 0)); then xdotool key alt+Return; fi
      await "a window of $size" eval 'shown "$program" && [[ ${window_width}x$window_height == "$size" ]]'
      locate_picture
      await "snapshot's picture of $program at $time in $size" \
        shows_snapshot "$program" "$time"
    done
    running || fail "Alt+Enter ended the program"
    xdotool key space
    ended_with 0
    ;;
  keys)
    keys=()
    while [[ $1 != -- ]]; do keys+=("$1"); shift; done
    shift
    start "$tools/window_probe.exe"
    await "the probe's window" shown window_probe
    locate_picture
    xwd -silent -root >"$work/shot.xwd"
    # The palette as the screen must show it: 0-63 levels as 0, 85, 170 and 255.
    colours=(0,0,0 0,0,170 0,170,0 0,170,170 170,0,0 170,0,170 170,85,0 170,170,170
             85,85,85 85,85,255 85,255,85 85,255,255 255,85,85 255,85,255 255,255,85 255,255,255)
    for index in "${!colours[@]}"; do
      for x in $((40 * index)) $((40 * index + 39)); do
        for y in 0 479; do
          got=$(pixel_at $((picture_x + x)) $((picture_y + y)))
          [[ $got == "${colours[index]}" ]] || fail "bar $index at $x,$y is $got instead of ${colours[index]}"
        done
      done
    done
    for key in "${keys[@]}"; do
      count=$(wc -l <"$work/program.log")
      xdotool key "$key"
      await "a keystroke for $key" test "$(wc -l <"$work/program.log")" -gt "$count"
    done
    ended_with 0
    mapfile -t got < <(tr -d '\r' <"$work/program.log")
    [[ ${got[*]@Q} == "${*@Q}" ]] || fail "keystrokes $(printf '[%s] ' "${got[@]}")instead of $(printf '[%s] ' "$@")"
    ;;
  failure)
    mkdir "$work/empty"
    ECRANS_DRIVE_C=$(winepath -w "$work/empty") start "$stage/segmots.exe"
    await "the report on standard error" has_line "$work/errors.log" \
      'File not found in module SEGMOTS  at address 1D78:006E'
    await "the detail on standard error" has_line "$work/errors.log" \
      "segmots: $(winepath -w "$work/empty")\\segmots.txt: no such file"
    await "a window titled segmots" shown segmots
    running || fail "ended before a key"
    # A key in the short pause after the report is not taken for the answer: pressed again until one is.
    answer() { xdotool key space; sleep 0.5; ! running; }
    await "the end after a key" answer
    ended_with 255
    ;;
  refused_file)
    # segmots's word list as a link out of the data folder, or as a directory: the report and its
    # detail, then 255 after a key.
    mkdir -p "$work/drive" "$work/outside"
    cp "$stage/ecrans-data/16segm.txt" "$work/drive/"
    case $1 in
      link)
        cp "$stage/ecrans-data/segmots.txt" "$work/outside/"
        ln -s ../outside/segmots.txt "$work/drive/segmots.txt"
        report='Path not found' reason='goes through a link that is not followed'
        ;;
      directory)
        mkdir "$work/drive/segmots.txt"
        report='Path/File access error' reason='Is a directory'
        ;;
    esac
    drive=$(winepath -w "$work/drive")
    ECRANS_DRIVE_C=$drive start "$stage/segmots.exe"
    await "the report" eval 'tr -d "\r" <"$work/errors.log" | grep -q "^$report in module SEGMOTS  at address "'
    await "the detail" has_line "$work/errors.log" "segmots: $drive\\segmots.txt: $reason"
    answer() { xdotool key space; sleep 0.5; ! running; }
    await "the end after a key" answer
    ended_with 255
    ;;
  saver)
    program=$1 time=$2 ender=$3 switch=${4:-/s}
    xdotool mousemove 640 512
    ECRANS_CLOCK=$time start "$stage/$program.scr" "$switch"
    await "a window titled $program" shown "$program"
    [[ $window_width == 1280 && $window_height == 1024 ]] || fail "a window of ${window_width}x$window_height"
    locate_picture
    await "snapshot's picture of $program at $time, $picture_width pixels wide" \
      shows_snapshot "$program" "$time"
    skips_task_bar "$program" || fail "the window is not kept out of the task bar and the window switcher"
    case $ender in
      key) xdotool key space ;;
      click) xdotool click 1 ;;
      motion) xdotool mousemove_relative 40 30 ;;
      activation)
        # Another program's window comes to the front: the probe, which Esc then ends.
        wine "$tools/window_probe.exe" >"$work/probe.log" 2>&1 &
        probe_pid=$!
        ;;
    esac
    ended_with 0
    if [[ $ender == activation ]]; then
      program_pid=$probe_pid
      await "the probe's window" shown window_probe
      xdotool search --name '^window_probe$' windowfocus 2>/dev/null || true
      xdotool key Escape
      ended_with 0
    fi
    ;;
  drift)
    program=$1 time=$2
    ECRANS_CLOCK=$time ECRANS_DRIFT_STEP_MS=10000 start "$stage/$program.scr" /s
    await "a window titled $program" shown "$program"
    locate_picture
    ((picture_y == window_y + 32)) || fail "the picture is not 32 pixels down but $((picture_y - window_y))"
    await "snapshot's picture of $program at $time in the middle" shows_snapshot "$program" "$time"
    picture_y=$((picture_y + 4))
    # The move comes once the first step since the window opened is over.
    await "snapshot's picture of $program at $time one stride down" shows_snapshot "$program" "$time"
    xdotool key space
    ended_with 0
    ;;
  preview)
    program=$1 switch=${2:-/p}
    start "$tools/preview_host.exe" "$(winepath -w "$stage/$program.scr")" 100 100 152 114 \
      "$(winepath -w "$work")\\close" "$switch"
    await "the preview window" has_line "$work/program.log" 'preview 152x114 at 100,100'
    await "the saver's window filling it" has_line "$work/program.log" 'saver window 152x114'
    touch "$work/close"  # closes the small window
    ended_with 0
    has_line "$work/program.log" 'saver ended with status 0' || fail "the saver did not end with status 0"
    ;;
  monitors)
    program=$1 time=$2
    start "$stage/$program.exe" --list-displays
    ended_with 0
    for line in '0: 1024x768 at 0,0' '1: 800x600 at 1024,0'; do
      has_line "$work/program.log" "$line" || fail "--list-displays without '$line': $(cat "$work/program.log")"
    done
    # Wine moves the pointer to the first monitor's right edge as the second one changes: it starts
    # there, so that the move stays within the screen saver's motion threshold.
    xdotool mousemove 1020 100
    ECRANS_CLOCK=$time start "$stage/$program.scr" /s
    # Each monitor's window shows the picture at scale 1, centred, before and after the second
    # monitor's change to 640 x 480.
    for layout in '0 0 1024 768;1024 0 800 600' '0 0 1024 768;1024 0 640 480'; do
      if [[ $layout == *640* ]]; then
        wine "$tools/display_mode.exe" '\\.\DISPLAY2' 640 480 2>"$work/mode.log" ||
          fail "display_mode failed: $(cat "$work/mode.log")"
      fi
      IFS=';' read -r -a monitors <<<"$layout"
      for monitor in "${monitors[@]}"; do
        read -r x y width height <<<"$monitor"
        await "a window of $program over ${width}x$height at $x,$y" shown_at "$program" "$x" "$y" "$width" "$height"
        locate_picture
        await "snapshot's picture of $program at $time on the monitor at $x,$y" shows_snapshot "$program" "$time"
      done
    done
    running || fail "the change of the monitors ended the screen saver"
    xdotool key space
    ended_with 0
    ;;
  manifest)
    for file in "$stage"/*.exe "$stage"/*.scr; do
      wrestool -x --raw --type=24 --name=1 "$file" >"$work/manifest.xml" 2>"$work/wrestool.log" ||
        fail "no application manifest in $(basename "$file")"
      grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$work/manifest.xml" ||
        fail "the manifest of $(basename "$file") does not declare per-monitor awareness"
    done
    ;;
  refused_setting)
    program=$1 line=$2
    shift 2
    start "$stage/$program.exe" "$@"
    await "the report of '$line' on standard error" eval 'grep -qF -- "$line in module ${program^^} " "$work/errors.log"'
    answer() { xdotool key space; sleep 0.5; ! running; }
    await "the end after a key" answer
    ended_with 255
    ;;
  settings)
    program=$1
    shift
    start "$stage/$program.scr" "$@"
    await "a message box titled $program" shown "$program"
    xdotool key Return
    ended_with 0
    ;;
  refused)
    file=$1 line=$2
    shift 2
    start "$stage/$file" "$@"
    ended_with 2
    mapfile -t lines < <(tr -d '\r' <"$work/errors.log")
    ((${#lines[@]} == 1)) || fail "$((${#lines[@]})) lines on standard error instead of one: ${lines[*]}"
    [[ $line == - || ${lines[0]} == "$line" ]] || fail "the line '${lines[0]}' instead of '$line'"
    ;;
  *)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
