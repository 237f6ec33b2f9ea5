#!/bin/bash
# Runs a program on a private Xvfb server (1280x1024) with settings or arguments that it must refuse:
# the expected exit status (2 for arguments, 255 for a setting) and exactly one line on standard error,
# starting with the expected text.
#
# refuses_setting.sh PROGRAM_BINARY STATUS EXPECTED_TEXT SETTING...
#   each SETTING is NAME=VALUE for the environment, or else a command-line argument
set -uo pipefail

[[ $# -ge 4 && -x $1 ]] || { echo "usage: refuses_setting.sh PROGRAM_BINARY STATUS EXPECTED_TEXT SETTING..." >&2; exit 1; }
binary=$1 expected_status=$2 expected=$3
shift 3
settings=("$@") envs=() arguments=()
for setting in "${settings[@]}"; do
  if [[ $setting == *=* ]]; then envs+=("$setting"); else arguments+=("$setting"); fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/with_xvfb.sh" env -u ECRANS_SCALE -u ECRANS_FULLSCREEN -u XSCREENSAVER_WINDOW "${envs[@]}" \
  timeout 10 "$binary" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
status=$?
if [[ $status -ne $expected_status || $(wc -l <"$work/stderr") -ne 1 || $(head -c ${#expected} "$work/stderr") != "$expected" ]]; then
  echo "refuses_setting: with ${settings[*]}, status $status (expected $expected_status) and standard error (expected one" \
    "line starting \"$expected\"):" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "refuses_setting: $(basename "$binary") said: $(cat "$work/stderr")"
