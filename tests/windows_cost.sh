#!/usr/bin/env bash
# Measures the Windows programs under Wine beside the Linux windows, on one private Xvfb: each
# program's start-up time to its first frame (from the start of the command to the first picture
# that is not all black on the screen, the median of three starts, with Wine's server already
# running), then idle processor time and peak resident memory of the four at scale 2 for SECONDS
# (default 60), all eight programs at once.
# usage: tests/windows_cost.sh NATIVE_BUILD WINDOWS_BUILD [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e/xvfb.sh
source "$here/e2e/xvfb.sh"
native=$(cd "$1" && pwd) windows=$(cd "$2" && pwd) seconds=${3:-60}
# The programs, as the one list in CMakeLists.txt names them.
read -r -a programs < <(sed -n 's/^set(ECRANS_PROGRAMS \(.*\))$/\1/p' "$here/../CMakeLists.txt")
export WINEPREFIX=$windows/wine-prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES='mscoree,mshtml='
[[ -d $WINEPREFIX ]] || { echo "no Wine prefix: run ctest --test-dir $2 -L windows first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wineserver -k 2>/dev/null || true; stop_servers; rm -rf "$work"' EXIT
start_xvfb 2560x2048x24 "$work"
wineserver --persistent=60
wine cmd /c exit 0  # Wine's own processes, once

now_ms() { date +%s%3N; }

# first_frame_ms NAME COMMAND...: starts the command, waits until the window titled NAME shows a pixel
# that is not black, ends the program and prints the milliseconds that took.
first_frame_ms() {
  local name=$1 start pid
  shift
  start=$(now_ms)
  ECRANS_SCALE=1 "$@" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "$name" 2>/dev/null | grep -q IsViewable &&
        [[ $(xwd -silent -name "$name" 2>/dev/null | convert xwd:- -format '%[fx:maxima]' info: 2>/dev/null) != 0 ]]; do
    sleep 0.02
  done
  echo $(($(now_ms) - start))
  if [[ $1 == wine ]]; then
    # Under Wine the program is a process of its own, which the starter waits for: Esc ends every
    # program, and the starter with it.
    xdotool search --name "^$name\$" windowfocus 2>/dev/null || true
    xdotool key Escape
  else
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  while xwininfo -name "$name" >/dev/null 2>&1; do sleep 0.05; done
}

median_of_three() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

echo "start-up to the first frame (ms, median of 3): program, Linux window, Wine"
for program in ${MEASURE_STARTUP-"${programs[@]}"}; do
  linux=() wine_ms=()
  for attempt in 1 2 3; do
    linux+=("$(first_frame_ms "$program" "$native/$program/$program")")
    wine_ms+=("$(first_frame_ms "$program" wine "$windows/ecrans-windows/$program.exe")")
  done
  echo "$program $(median_of_three "${linux[@]}") $(median_of_three "${wine_ms[@]}")"
done

# run_ns PID: the run time of all threads of the process, in nanoseconds.
run_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }

declare -A process before
for program in "${programs[@]}"; do
  ECRANS_SCALE=2 "$native/$program/$program" >/dev/null 2>&1 &
  pids+=($!)
  process[linux_$program]=$!
  ECRANS_SCALE=2 wine "$windows/ecrans-windows/$program.exe" >/dev/null 2>&1 &
  pids+=($!)
done
for program in "${programs[@]}"; do
  until pgrep -f "ecrans-windows.$program.exe" >/dev/null && xwininfo -name "$program" >/dev/null 2>&1; do
    sleep 0.1
  done
done
sleep 5  # past the start-up, before the idle time counts
# Under Wine each program is the process whose command line is its Windows path.
for program in "${programs[@]}"; do
  process[wine_$program]=$(pgrep -f "ecrans-windows.$program.exe" | tail -n 1)
done
# Wine's server of this prefix: other Wine servers of the machine (other prefixes) are not counted.
for pid in $(pgrep -f "^/usr/lib/wine/wineserver"); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && process[wineserver]=$pid
done
for key in "${!process[@]}"; do before[$key]=$(run_ns "${process[$key]}"); done
sleep "$seconds"
echo "idle over $seconds s at scale 2: process, % of one core, peak resident MiB"
for key in $(printf '%s\n' "${!process[@]}" | sort); do
  pid=${process[$key]}
  used=$(($(run_ns "$pid") - before[$key]))
  hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  awk -v key="$key" -v used="$used" -v seconds="$seconds" -v hwm="$hwm" \
    'BEGIN { printf "%s %.3f %.1f\n", key, 100 * used / 1e9 / seconds, hwm / 1024 }'
done
