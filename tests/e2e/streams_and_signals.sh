#!/bin/bash
# Closed or broken standard streams and the ending signals, case by case, on a private Xvfb: each
# program must end with its status (a failure 255, never a hang or 141) and show its report on the
# screen; SIGTERM, SIGINT and SIGHUP end it while it loads, while it runs and on its failure screen
# (0, or 255 after a failure's report); SIGQUIT keeps its default (128 + 3).
#
# streams_and_signals.sh BUILD_DIR
set -euo pipefail

fail() {
  echo "streams_and_signals: $*" >&2
  exit 1
}

[[ $# -eq 1 && -d $1 ]] || fail "usage: streams_and_signals.sh BUILD_DIR"
build=$1
snapshot=$build/snapshot/snapshot
source "$(dirname "$0")/xvfb.sh"
start_test_display

missing=$work/missing_drive
sparse=$work/sparse_drive
large=$work/large_drive
mkdir -p "$sparse" "$large"
# 64 GiB of zero bytes that take no room on the disk: one endless line.
truncate -s 64G "$sparse/segmots.txt"
# 200 lines of 1 MB each: loading reads for a while, long enough to be caught at it.
{ head -c 1000000 /dev/zero | tr '\0' a; printf '\r\n'; } >"$work/line"
for _ in $(seq 200); do cat "$work/line"; done >"$large/segmots.txt"

# A descriptor (9) that is the write end of a pipe nobody reads: every write to it fails with EPIPE.
mkfifo "$work/pipe"
exec 8<>"$work/pipe" 9>"$work/pipe" 8<&-

# start PROGRAM STDERR [NAME=VALUE...]: starts the program in the background with SIGINT, SIGTERM,
# SIGHUP and SIGQUIT at their defaults (a script's background job would ignore SIGINT and SIGQUIT),
# without a core file, standard error closed
# (STDERR "closed"), the broken pipe ("broken") or a file ("file"); sets program_pid.
start() {
  local program=$1 stderr=$2
  shift 2
  local command=(env --default-signal=INT,TERM,HUP,QUIT -u ECRANS_FULLSCREEN ECRANS_SCALE=1 "$@" "$build/$program/$program")
  case $stderr in
    closed) "${command[@]}" >/dev/null 2>&- </dev/null & ;;
    broken) "${command[@]}" >/dev/null 2>&9 </dev/null & ;;
    file) "${command[@]}" >/dev/null 2>"$work/stderr" </dev/null & ;;
  esac
  program_pid=$!
}

# await_window PROGRAM: waits until the program's window is mapped; sets window.
await_window() {
  local attempt
  window=''
  for attempt in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "$1 ended before its window appeared"
    sleep 0.05
  done
  fail "no window of $1 appeared"
}

# await_report PROGRAM DRIVE: waits until text row 2 of the window shows what snapshot draws there
# for the program with that drive C: the report line of its failure.
await_report() {
  local attempt
  ECRANS_DRIVE_C=$2 "$snapshot" "$1" --out "$work/expected.png" >/dev/null 2>&1
  convert "$work/expected.png" -crop 640x16+0+16 +repage -depth 8 "rgb:$work/expected.rgb"
  for attempt in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || fail "$1 ended before its report was on the screen"
    xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null &&
      convert "xwd:$work/shot.xwd" -crop 640x16+0+16 +repage -depth 8 "rgb:$work/shown.rgb" &&
      cmp -s "$work/shown.rgb" "$work/expected.rgb" && return 0
    sleep 0.1
  done
  fail "the window of $1 never showed its report in row 2"
}

# press_until_ended: presses a key until the program ends: the failure screen drops the keys that
# come in the moment after the report, so one key may not be enough.
press_until_ended() {
  local attempt
  for attempt in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || return 0
    xdotool key space
    sleep 0.2
  done
}

# await_loading PROGRAM: stops the program (SIGSTOP) while it holds its word list open, that is
# while it loads; false when it finished loading before it could be caught.
await_loading() {
  local attempt
  for attempt in $(seq 1000); do
    if find "/proc/$program_pid/fd" -lname '*segmots.txt' 2>/dev/null | grep -q .; then
      kill -STOP "$program_pid"
      find "/proc/$program_pid/fd" -lname '*segmots.txt' 2>/dev/null | grep -q . && return 0
      kill -CONT "$program_pid"
      return 1
    fi
    kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.005
  done
  return 1
}

# end_by SIGNAL: sends the signal (and lets a stopped program go on to receive it) and notes when.
end_by() {
  signalled_at=$(date +%s%N)
  kill "-$1" "$program_pid"
  kill -CONT "$program_pid" 2>/dev/null || true
}

# The cases: name, program, standard error, drive C, what happens, expected status.
cases=(
  "stderr closed, failure screen, a key|segmots|closed|$missing|report key|255"
  "stderr closed, heurmots's failure screen, a key|heurmots|closed|$missing|report key|255"
  "stderr closed, a refused setting|cadran|closed|$missing|setting|255"
  "stderr a broken pipe, failure screen, a key|segmots|broken|$missing|report key|255"
  "stderr a broken pipe, a refused setting|cadran|broken|$missing|setting|255"
  "SIGTERM while loading|segmots|file|$large|loading TERM|0"
  "SIGINT while loading|segmots|file|$large|loading INT|0"
  "SIGTERM while running|cadran|file||window TERM|0"
  "SIGINT while running|cadran|file||window INT|0"
  "SIGTERM on the failure screen|segmots|file|$missing|report TERM|255"
  "SIGINT on the failure screen|segmots|broken|$missing|report INT|255"
  "SIGTERM on the failure screen of a huge sparse word list|segmots|closed|$sparse|report TERM|255"
  "SIGHUP while loading|segmots|file|$large|loading HUP|0"
  "SIGHUP while running|cadran|file||window HUP|0"
  "SIGHUP on the failure screen|heurmots|file|$missing|report HUP|255"
  "SIGQUIT while running|rayures|file||window QUIT|131"
)
# No core file from SIGQUIT's default.
ulimit -c 0

for line in "${cases[@]}"; do
  IFS='|' read -r name program stderr drive action expected <<<"$line"
  settings=()
  [[ -n $drive ]] && settings+=("ECRANS_DRIVE_C=$drive")
  [[ $action == setting ]] && settings+=(ECRANS_SCALE=9)
  signalled_at=''
  for try in 1 2 3 4 5; do
    # A later ECRANS_SCALE replaces the first one.
    start "$program" "$stderr" "${settings[@]}"
    case $action in
      "report key") await_window "$program"; await_report "$program" "$drive"; press_until_ended ;;
      "report "*) await_window "$program"; await_report "$program" "$drive"; end_by "${action#report }" ;;
      "window "*) await_window "$program"; end_by "${action#window }" ;;
      "loading "*)
        if ! await_loading; then
          kill -KILL "$program_pid" 2>/dev/null || true
          wait "$program_pid" 2>/dev/null || true
          echo "streams_and_signals: $name: loading ended before it was caught, try $try" >&2
          continue
        fi
        end_by "${action#loading }"
        ;;
    esac
    break
  done
  [[ $action != loading* || -n $signalled_at ]] || fail "$name: never caught $program while it loaded"
  await_status "$program_pid" "$expected" /dev/null || fail "$name"
  program_pid=''
  took=''
  [[ -n $signalled_at ]] && took=" $(( ($(date +%s%N) - signalled_at) / 1000000 )) ms after the signal"
  echo "streams_and_signals: $name: status $expected$took"
done

# snapshot: a standard error it cannot write changes nothing.
status=0
ECRANS_DRIVE_C=$missing "$snapshot" segmots >/dev/null 2>&- || status=$?
[[ $status -eq 0 ]] || fail "snapshot segmots 2>&- ended with $status"
status=0
"$snapshot" nonesuch >/dev/null 2>&9 || status=$?
[[ $status -eq 2 ]] || fail "snapshot nonesuch with standard error a broken pipe ended with $status"
echo "streams_and_signals: every case ended as it should"
