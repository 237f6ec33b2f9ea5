#!/bin/bash
# Runs a program on a private Xvfb server (1280x1024) with one setting that it must refuse: exit 255
# and exactly one line on standard error, starting with the expected text.
#
# refuses_setting.sh PROGRAM_BINARY NAME=VALUE EXPECTED_TEXT
set -uo pipefail

[[ $# -eq 3 && -x $1 ]] || { echo "usage: refuses_setting.sh PROGRAM_BINARY NAME=VALUE EXPECTED_TEXT" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/with_xvfb.sh" env -u ECRANS_SCALE -u ECRANS_FULLSCREEN "$2" timeout 10 "$1" >"$work/stdout" \
  2>"$work/stderr" </dev/null
status=$?
if [[ $status -ne 255 || $(wc -l <"$work/stderr") -ne 1 || $(head -c ${#3} "$work/stderr") != "$3" ]]; then
  echo "refuses_setting: with $2, status $status (expected 255) and standard error (expected one line" \
    "starting \"$3\"):" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "refuses_setting: $(basename "$1") said: $(cat "$work/stderr")"
