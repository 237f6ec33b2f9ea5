#!/bin/bash
# Runs a program with no display reachable: it must write exactly one line to standard error and exit 255.
#
# no_display.sh PROGRAM_BINARY
set -uo pipefail

[[ $# -eq 1 && -x $1 ]] || { echo "usage: no_display.sh PROGRAM_BINARY" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$1" >"$work/stdout" 2>"$work/stderr" </dev/null
status=$?
lines=$(wc -l <"$work/stderr")
if [[ $status -ne 255 || $lines -ne 1 || -s $work/stdout ]]; then
  echo "no_display: status $status (expected 255), $lines line(s) on standard error (expected 1):" >&2
  cat "$work/stderr" "$work/stdout" >&2
  exit 1
fi
echo "no_display: $(basename "$1") said: $(cat "$work/stderr")"
