#!/bin/bash
# Runs a program under weston's headless backend, a compositor with one output and no seat (no
# keyboard, no pointer), without any X display: it must name the output in --list-displays, and in a
# full-screen window and as a screen saver draw its picture every second, print nothing on standard
# error, and end with status 0 on SIGTERM (nothing else can end it there).
#
# run_in_weston_headless.sh PROGRAM_BINARY
set -euo pipefail

fail() {
  echo "run_in_weston_headless: $*" >&2
  exit 1
}

[[ $# -eq 1 && -x $1 ]] || fail "usage: run_in_weston_headless.sh PROGRAM_BINARY"
binary=$1
program=$(basename "$binary")
command -v weston >/dev/null || fail "weston is missing (Debian package weston)"

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
make_test_scratch
start_weston_headless "$work" 1280 1024 ecrans-headless
launch=(env -u DISPLAY -u ECRANS_SCALE -u ECRANS_FULLSCREEN WAYLAND_DISPLAY=ecrans-headless)

"${launch[@]}" "$binary" --list-displays >"$work/displays" 2>"$work/stderr" || fail "--list-displays: $(cat "$work/stderr")"
[[ $(cat "$work/displays") == "0: 1280x1024 at 0,0 (headless)" && ! -s $work/stderr ]] ||
  fail "--list-displays says: $(cat "$work/displays" "$work/stderr")"

for mode in --fullscreen --saver; do
  rm -f "$work/lag"
  "${launch[@]}" ECRANS_LAG_LOG="$work/lag" "$binary" "$mode" >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
  # One line for each second whose picture reached the compositor: two make a running program.
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || fail "$mode: the program ended: $(cat "$work/stderr")"
    [[ -f $work/lag && $(wc -l <"$work/lag") -ge 2 ]] && break
    sleep 0.1
  done
  [[ -f $work/lag && $(wc -l <"$work/lag") -ge 2 ]] || fail "$mode: the program did not draw two seconds' pictures"
  kill -TERM "$program_pid"
  await_status "$program_pid" 0 "$work/stderr"
  program_pid=''
  [[ ! -s $work/stderr ]] || fail "$mode: standard error was not empty: $(cat "$work/stderr")"
done
echo "run_in_weston_headless: $program ran without a seat, in a window and as a screen saver"
