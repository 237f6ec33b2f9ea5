#!/bin/bash
# Runs a program on a private Xvfb server (1280x1024) with settings or arguments that it must refuse:
# exit 255 and exactly one line on standard error, starting with the expected text.
#
# refuses_setting.sh PROGRAM_BINARY EXPECTED_TEXT SETTING...
#   each SETTING is NAME=VALUE for the environment, or else a command-line argument
set -uo pipefail

[[ $# -ge 3 && -x $1 ]] || { echo "usage: refuses_setting.sh PROGRAM_BINARY EXPECTED_TEXT SETTING..." >&2; exit 1; }
binary=$1 expected=$2
shift 2
settings=("$@") envs=() arguments=()
for setting in "${settings[@]}"; do
  if [[ $setting == *=* ]]; then envs+=("$setting"); else arguments+=("$setting"); fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$(dirname "$0")/with_xvfb.sh" env -u ECRANS_SCALE -u ECRANS_FULLSCREEN -u XSCREENSAVER_WINDOW "${envs[@]}" \
  timeout 10 "$binary" "${arguments[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
status=$?
if [[ $status -ne 255 || $(wc -l <"$work/stderr") -ne 1 || $(head -c ${#expected} "$work/stderr") != "$expected" ]]; then
  echo "refuses_setting: with ${settings[*]}, status $status (expected 255) and standard error (expected one" \
    "line starting \"$expected\"):" >&2
  cat "$work/stderr" >&2
  exit 1
fi
echo "refuses_setting: $(basename "$binary") said: $(cat "$work/stderr")"
