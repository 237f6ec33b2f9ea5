#!/bin/bash
# Idle cost of the programs beside xclock: processor time, peak memory and the second-to-window lag.
#
# idle_cost.sh BUILD_DIR [wayland | xscreensaver]
#
# One private Xvfb server (depth 24) shows all the windows at once, side by side and uncovered: every
# program of BUILD_DIR/programs.txt at scale 2 (1280x960) in a grid of as many columns as the square
# root of their number, rounded up, with their data from BUILD_DIR/share/ecrans, and
# `xclock -update 1` below them. With `wayland`, the programs run instead under weston (its X11
# backend covering the Xvfb screen), without DISPLAY, where weston places their windows. With
# `xscreensaver`, the first program of the list alone runs as the hack of the real xscreensaver on a
# 1920x1080 screen, full screen at scale 2, measured the same way. After a few seconds of start-up, the processor time of each is measured
# over 60 s (the sum of its threads' run time from /proc/PID/task/*/schedstat, in nanoseconds), then
# its peak resident memory (VmHWM). Each program writes, through ECRANS_LAG_LOG, the delay from each
# change of the time string to the moment its new frame reached the server; the table gives the worst.
# Prints one Markdown table; ends by itself after about 70 s and stops everything it started.
set -euo pipefail

fail() {
  echo "idle_cost: $*" >&2
  exit 1
}

[[ $# -eq 1 || ($# -eq 2 && ($2 == wayland || $2 == xscreensaver)) ]] ||
  fail "usage: idle_cost.sh BUILD_DIR [wayland | xscreensaver]"
build=$(realpath "$1") mode=${2:-}
wayland=''
[[ $mode == wayland ]] && wayland=1
[[ -f $build/programs.txt ]] || fail "$build/programs.txt is missing: is $build a configured build?"
mapfile -t programs < <(awk '{ print $1 }' "$build/programs.txt")
((${#programs[@]} > 0)) || fail "$build/programs.txt lists no program"
for program in "${programs[@]}"; do
  [[ -x $build/$program/$program ]] || fail "$build/$program/$program is not built"
done
command -v xclock >/dev/null || fail "xclock is missing (Debian package x11-apps)"

measured_seconds=60
settle_seconds=4
# The grid: columns x rows windows of 1280x960, and 180 rows below them for xclock.
columns=1
while ((columns * columns < ${#programs[@]})); do columns=$((columns + 1)); done
rows=$(((${#programs[@]} + columns - 1) / columns))
screen_width=$((columns * 1280)) screen_height=$((rows * 960 + 180))

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_servers
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/e2e/xvfb.sh"

# Nanoseconds of processor time used by all threads of a process so far.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'
}

if [[ $mode == xscreensaver ]]; then
  start_xvfb 1920x1080x24 "$work"
  # The hack runs as nobody when this runs as root: from a copy that nobody can reach.
  mkdir -m 755 "$work/bin"
  hack_program=${programs[0]}
  cp "$build/$hack_program/$hack_program" "$work/bin/"
  start_xscreensaver "$work" "$work/bin/$hack_program --root"
  xscreensaver-command -activate >/dev/null
  hack=''
  for _ in $(seq 100); do
    hack=$(ps -eo pid=,args= | awk -v binary="$work/bin/$hack_program" '$2 == binary { print $1 }')
    [[ -n $hack ]] && break
    sleep 0.1
  done
  [[ -n $hack ]] || fail "xscreensaver started no hack: $(tail -n 20 "$work/home/log")"
  sleep "$settle_seconds"
  start_cpu=$(cpu_ns "$hack") start_ns=$(date +%s%N)
  sleep "$measured_seconds"
  kill -0 "$hack" 2>/dev/null || fail "the hack ended during the measurement: $(tail -n 20 "$work/home/log")"
  used=$(($(cpu_ns "$hack") - start_cpu)) elapsed=$(($(date +%s%N) - start_ns))
  peak_kb=$(awk '/^VmHWM:/ { print $2 }' /proc/"$hack"/status)
  xscreensaver-command -deactivate >/dev/null
  echo "Idle cost over ${measured_seconds} s of $hack_program as the xscreensaver hack, full screen on Xvfb (1920x1080x24)," \
    "scale 2; $(nproc) x $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
  echo
  echo "| Program | Processor (% of one core) | Peak resident (MiB) |"
  echo "|---|---|---|"
  awk -v name="$hack_program" -v used="$used" -v elapsed="$elapsed" -v kb="$peak_kb" \
    'BEGIN { printf "| %s (hack) | %.3f | %.1f |\n", name, 100 * used / elapsed, kb / 1024 }'
  exit 0
fi

start_xvfb "${screen_width}x${screen_height}x24" "$work"
unset ECRANS_FULLSCREEN ECRANS_DRIVE_C
launch=(env)
if [[ -n $wayland ]]; then
  start_weston "$work" "$screen_width" $((screen_height - 200)) ecrans-idle
  launch=(env -u DISPLAY WAYLAND_DISPLAY=ecrans-idle)
fi

declare -A pid_of
for program in "${programs[@]}"; do
  "${launch[@]}" ECRANS_SCALE=2 ECRANS_LAG_LOG="$work/$program.lag" "$build/$program/$program" >/dev/null \
    2>"$work/$program.err" &
  pid_of[$program]=$!
  pids+=($!)
done
xclock -update 1 -geometry "164x164+0+$((rows * 960))" 2>"$work/xclock.err" &
pid_of[xclock]=$!
pids+=($!)

# Each program's window, moved to its own cell of the grid (no window manager places them);
# weston places its windows itself.
corner=0
for program in "${programs[@]}"; do
  [[ -n $wayland ]] && break
  window=''
  for _ in $(seq 100); do
    window=$(xdotool search --name "^${program}\$" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    kill -0 "${pid_of[$program]}" 2>/dev/null || fail "$program ended before its window appeared: $(cat "$work/$program.err")"
    sleep 0.1
  done
  [[ -n $window ]] || fail "no window titled $program appeared"
  xdotool windowmove "$window" $((corner % columns * 1280)) $((corner / columns * 960))
  corner=$((corner + 1))
done
sleep "$settle_seconds"

names=("${programs[@]}" xclock)
declare -A cpu_start cpu_end peak_kb
for name in "${names[@]}"; do cpu_start[$name]=$(cpu_ns "${pid_of[$name]}"); done
start_ns=$(date +%s%N)
sleep "$measured_seconds"
for name in "${names[@]}"; do
  pid=${pid_of[$name]}
  kill -0 "$pid" 2>/dev/null || fail "$name ended during the measurement: $(cat "$work/$name.err")"
  cpu_end[$name]=$(cpu_ns "$pid")
  peak_kb[$name]=$(awk '/^VmHWM:/ { print $2 }' /proc/"$pid"/status)
done
end_ns=$(date +%s%N)

# SIGTERM closes each program's window: it ends normally and closes its lag log.
for name in "${names[@]}"; do kill "${pid_of[$name]}"; done
for program in "${programs[@]}"; do
  status=0
  wait "${pid_of[$program]}" || status=$?
  [[ $status -eq 0 ]] || fail "$program ended with status $status: $(cat "$work/$program.err")"
done
wait "${pid_of[xclock]}" 2>/dev/null || true
pids=()

elapsed_ns=$((end_ns - start_ns))
xclock_cpu=$((cpu_end[xclock] - cpu_start[xclock]))
xclock_kb=${peak_kb[xclock]}
echo "Idle cost over ${measured_seconds} s under ${wayland:+weston (Wayland) in }Xvfb (${screen_width}x${screen_height}x24), all at once;" \
  "programs at scale 2; $(nproc) x $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo
echo "| Program | Processor (% of one core) | Ratio to xclock | Peak resident (MiB) | Ratio to xclock | Worst lag (ms, seconds seen) |"
echo "|---|---|---|---|---|---|"
for name in "${names[@]}"; do
  used=$((cpu_end[$name] - cpu_start[$name]))
  lag='—'
  if [[ $name != xclock ]]; then
    lag=$(awk '{ if ($1 > worst) worst = $1; n++ } END { if (n) printf "%.1f (%d)", worst / 1000, n; else print "none" }' \
      "$work/$name.lag")
  fi
  awk -v name="$name" -v used="$used" -v base="$xclock_cpu" -v elapsed="$elapsed_ns" -v kb="${peak_kb[$name]}" \
    -v base_kb="$xclock_kb" -v lag="$lag" 'BEGIN {
      printf "| %s | %.3f | %.2f | %.1f | %.2f | %s |\n", name, 100 * used / elapsed, used / base, kb / 1024, kb / base_kb, lag
    }'
done
