#!/bin/bash
# Runs a command with DISPLAY set to a private Xvfb server (1280x1024, depth 24) and returns its status.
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

# -displayfd lets the server pick a free display and report it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with_xvfb: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s $work/display ]]; then
  echo "with_xvfb: Xvfb reported no display" >&2
  exit 1
fi

DISPLAY=":$(head -n 1 "$work/display")" env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@"
