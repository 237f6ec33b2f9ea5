#!/bin/bash
# Runs a command with DISPLAY set to a private Xvfb server (1280x1024, depth 24, or the WIDTHxHEIGHTxDEPTH
# that XVFB_SCREEN says) and returns its status.
#
# with_xvfb.sh COMMAND [ARGS...]
set -uo pipefail

[[ $# -ge 1 ]] || { echo "usage: with_xvfb.sh COMMAND [ARGS...]" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=''
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb.sh"
start_xvfb "${XVFB_SCREEN:-1280x1024x24}" "$work"
"$@"
