#!/bin/bash
# Runs a program as a hack of the real xscreensaver on a private Xvfb server and checks its picture
# and its end.
#
# run_in_xscreensaver.sh PROGRAM_BINARY SNAPSHOT_BINARY [WIDTHxHEIGHT [PLACES]]
#
# A private home directory holds a .xscreensaver that lists only the program (through saver_hack.sh,
# which records its exit status). `xscreensaver-command -activate` starts it on the whole screen
# (default 1280x1024): the root window must show, pixel for pixel, snapshot's picture at that second,
# at the largest scale that fits, centred. `xscreensaver-command -deactivate` must end it with status 0
# and leave no process of it behind. With PLACES, the hack's drift moves once every 1.2 s
# (ECRANS_DRIFT_STEP_MS) and its picture must be seen so, pixel for pixel and on black, at PLACES
# different places of the screen. xscreensaver runs no hacks as root: as root, it runs as nobody,
# and the program (which must need no data file) and saver_hack.sh run from copies that nobody can
# reach, wherever the build tree lies.
set -euo pipefail

fail() {
  echo "run_in_xscreensaver: $*" >&2
  exit 1
}

[[ $# -ge 2 && -x $1 && -x $2 ]] || fail "usage: run_in_xscreensaver.sh PROGRAM_BINARY SNAPSHOT_BINARY [WxH]"
binary=$(realpath "$1") snapshot=$2 geometry=${3:-1280x1024} places=${4:-}
width=${geometry%x*} height=${geometry#*x}
command -v xscreensaver >/dev/null || fail "xscreensaver is missing (Debian package xscreensaver)"

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
work=$(mktemp -d)
trap 'stop_servers; rm -rf "$work"' EXIT
start_xvfb "${geometry}x24" "$work"

mkdir -m 755 "$work/bin"
cp "$binary" "$(dirname "$0")/saver_hack.sh" "$work/bin/"
binary=$work/bin/$(basename "$binary")
# xscreensaver hands its environment on to its hacks.
[[ -n $places ]] && export ECRANS_DRIFT_STEP_MS=1200
start_xscreensaver "$work" "$work/bin/saver_hack.sh $work/home/status $binary --root"

# saver_command COMMAND: xscreensaver-command -COMMAND, asked again while xscreensaver is too busy to
# answer (on a loaded machine), for up to 30 s.
saver_command() {
  local answer attempt
  for attempt in $(seq 60); do
    answer=$(xscreensaver-command "-$1" 2>&1) && return 0
    [[ $answer == *'no response'* ]] || fail "xscreensaver-command -$1: $answer"
    sleep 0.5
  done
  fail "xscreensaver-command -$1 had no answer: $answer"
}
saver_command activate

# The processes of this hack: saver_hack.sh (and its subshell that takes the status), known by its
# status file, and its program, marked "program".
hack_processes() {
  ps -eo pid=,ppid=,args= | awk -v status="$work/home/status" -v binary="$binary" '
    $4 ~ /saver_hack\.sh$/ && $5 == status { wrapper[$1] = 1; print $1 } $3 == binary { parent[$1] = $2 }
    END { for (pid in parent) if (parent[pid] in wrapper) print pid, "program" }'
}

hack=''
for _ in $(seq 100); do
  hack=$(hack_processes | awk '$2 == "program" { print $1 }')
  [[ -n $hack ]] && break
  sleep 0.1
done
[[ -n $hack ]] || fail "xscreensaver started no hack: $(tail -n 20 "$work/home/log")"

# The whole screen, at the largest scale that fits, centred.
locate_picture() { place_picture 0 0 "$width" "$height"; }
if [[ -n $places ]]; then
  locate_picture
  await_placed_snapshots "$snapshot" "$(basename "$binary")" "$hack" "$work" "$picture_scale" "$places" 0 -root ||
    fail "drifting on the screen: $(tail -n 20 "$work/home/log")"
  echo "run_in_xscreensaver: seen at ${seen_places[*]}"
else
  await_snapshot "$snapshot" "$(basename "$binary")" "$hack" "$work" locate_picture -root ||
    fail "on the screen: $(tail -n 20 "$work/home/log")"
fi

saver_command deactivate
for _ in $(seq 100); do
  [[ -s $work/home/status && -z $(hack_processes) ]] && break
  sleep 0.1
done
[[ -z $(hack_processes) ]] || fail "the hack still runs after -deactivate"
[[ -s $work/home/status ]] || fail "the hack did not end: $(tail -n 20 "$work/home/log")"
status=$(cat "$work/home/status")
[[ $status -eq 0 ]] || fail "the hack ended with status $status: $(cat "$work/home/status.stderr")"
echo "run_in_xscreensaver: $(basename "$binary") showed its picture under xscreensaver and ended with 0"
