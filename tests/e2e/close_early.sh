#!/bin/bash
# Closes a program's window as a window manager does, again and again, as soon as it appears: every
# run must end with the expected status and write nothing but its report line to standard error.
#
# close_early.sh PROGRAM_BINARY TRIES STATUS [NAME=VALUE...]
set -euo pipefail

fail() {
  echo "close_early: $*" >&2
  exit 1
}

[[ $# -ge 3 && -x $1 ]] || fail "usage: close_early.sh PROGRAM_BINARY TRIES STATUS [NAME=VALUE...]"
binary=$1 tries=$2 expected_status=$3
shift 3
title=$(basename "$binary")
source "$(dirname "$0")/xvfb.sh"
start_test_display
start_window_manager "$work"

for try in $(seq "$tries"); do
  env -u ECRANS_FULLSCREEN ECRANS_SCALE=1 "$@" "$binary" >/dev/null 2>"$work/stderr" &
  program_pid=$!
  window=''
  for _ in $(seq 500); do
    window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    sleep 0.01
  done
  [[ -n $window ]] || fail "try $try: no window titled $title appeared"
  wmctrl -ic "$window"
  status=0
  wait "$program_pid" || status=$?
  program_pid=''
  [[ $status -eq $expected_status ]] || fail "try $try: exit status $status, expected $expected_status: $(cat "$work/stderr")"
  # The report line and the line naming the path that was tried, and nothing else.
  if grep -v -e ' in module ' -e "^$title: " "$work/stderr" >/dev/null; then
    fail "try $try: standard error holds more than the report: $(cat "$work/stderr")"
  fi
done
echo "close_early: $tries early closes of $title all ended with status $expected_status"
