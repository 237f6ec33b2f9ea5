#!/bin/bash
# Runs a program as the swayidle recipe of docs/screensaver.md does: sway (its X11 backend, nested
# in a private Xvfb) with one 1280x1024 output, and `swayidle timeout 1 'PROGRAM --saver'`. Once the
# user has been idle a second the program must cover the output with snapshot's picture (anywhere the
# drift takes it, at scale 2, on black); a key must then end it with status 0.
#
# saver_under_swayidle.sh PROGRAM_BINARY SNAPSHOT_BINARY
#
# sway refuses to run as root: as root, sway, swayidle and the program run as nobody, the program from
# a copy that nobody can reach (it must need no data file).
set -euo pipefail

fail() {
  echo "saver_under_swayidle: $*" >&2
  exit 1
}

[[ $# -eq 2 && -x $1 && -x $2 ]] || fail "usage: saver_under_swayidle.sh PROGRAM_BINARY SNAPSHOT_BINARY"
binary=$(realpath "$1") snapshot=$2
name=$(basename "$binary")
for tool in sway swayidle; do
  command -v $tool >/dev/null || fail "$tool is missing (Debian package $tool)"
done
# sway, as an unprivileged user, shares its buffers through POSIX shared memory: without the usual
# world-writable /dev/shm (a bare chroot has none) no client can show a picture there.
if [[ $(stat -c %a /dev/shm 2>/dev/null) != 1777 ]]; then
  echo "saver_under_swayidle: skipped: this system has no shared memory for all users (/dev/shm)"
  exit 77
fi

source "$(dirname "$0")/xvfb.sh"
source "$(dirname "$0")/snapshot_match.sh"
start_test_display
chmod 755 "$work"
as_user=()
mkdir -m 755 "$work/bin" "$work/home"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
touch "$work/status"
if [[ $(id -u) -eq 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$XDG_RUNTIME_DIR" "$work/home" "$work/status"
fi
cp "$binary" "$work/bin/"
binary=$work/bin/$name

printf '%s\n' 'output * resolution 1280x1024 position 0 0' 'default_border none' 'xwayland disable' >"$work/sway.conf"
HOME=$work/home WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 "${as_user[@]}" \
  sway --config "$work/sway.conf" >"$work/sway.log" 2>&1 &
server_pids+=($!)
socket=''
for _ in $(seq 100); do
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  [[ -n $socket ]] && break
  sleep 0.1
done
[[ -n $socket ]] || fail "sway did not start: $(tail -n 5 "$work/sway.log")"
export WAYLAND_DISPLAY=$socket

# The pointer on the output first, so that the program finds it there; then a second of idleness.
xdotool mousemove 640 512
HOME=$work/home "${as_user[@]}" swayidle timeout 1 "env -u DISPLAY $binary --saver; echo \$? >$work/status" \
  >"$work/swayidle.log" 2>&1 &
server_pids+=($!)

program_pid=''
for _ in $(seq 200); do
  program_pid=$(pgrep -f -x "$binary --saver" | head -n 1) || true
  [[ -n $program_pid ]] && break
  sleep 0.1
done
[[ -n $program_pid ]] || fail "swayidle started no program: $(tail -n 5 "$work/swayidle.log")"
await_placed_snapshots "$snapshot" "$name" "$program_pid" "$work" 2 1 0 -root ||
  fail "under sway: $(tail -n 5 "$work/sway.log")"
echo "saver_under_swayidle: seen at ${seen_places[*]}"

xdotool key space
for _ in $(seq 100); do
  [[ -s $work/status ]] && break
  sleep 0.1
done
program_pid=''
[[ -s $work/status ]] || fail "the program did not end on a key"
[[ $(cat "$work/status") == 0 ]] || fail "the program ended with status $(cat "$work/status")"
echo "saver_under_swayidle: $name started by swayidle covered the output and ended on a key with status 0"
