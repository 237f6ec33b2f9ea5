#!/bin/bash
# Runs ecrans-xscreensaver-setup on a missing, an ordinary and an odd ~/.xscreensaver, then the real
# xscreensaver on a private Xvfb server with the result: each of the programs must start when
# selected, and the hacks that were listed before must still be listed and start.
#
# xscreensaver_setup.sh SETUP_BINARY DEFAULTS_FILE PROGRAM_BINARY...
#
# xscreensaver runs no hacks as root: as root, the tool and xscreensaver run as nobody, with copies of
# the programs and their data that nobody can reach.
set -euo pipefail

fail() {
  echo "xscreensaver_setup: $*" >&2
  exit 1
}

[[ $# -ge 3 && -x $1 && -r $2 ]] || fail "usage: xscreensaver_setup.sh SETUP_BINARY DEFAULTS_FILE PROGRAM_BINARY..."
setup=$(realpath "$1") defaults=$2
shift 2
command -v xscreensaver >/dev/null || fail "xscreensaver is missing (Debian package xscreensaver)"

source "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
trap 'stop_servers; [[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
start_xvfb 1280x1024x24 "$work"
chmod 755 "$work"
mkdir -m 755 "$work/bin" "$work/data"
programs=()
for binary in "$@"; do
  cp "$binary" "$work/bin/"
  programs+=("$(basename "$binary")")
done
cp "$setup" "$work/bin/"
# The programs' data, from the build tree's drive C beside the first program.
cp -r "$(dirname "$(realpath "$1")")/../share/ecrans/." "$work/data/"
chmod -R a+rX "$work/bin" "$work/data"

as_user=()
[[ $(id -u) -eq 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# hack_list FILE [RESOURCE]: the entries of the hack list of a settings file, one a line, without
# their blanks (RESOURCE: the resource name, programs by default).
hack_list() {
  awk -v name="${2:-programs}" '
    !inside && $0 ~ "^[ \t]*" name ":" { inside = 1; sub("^[ \t]*[^:]*:", "") }
    inside { sub("\r$", ""); more = sub(/\\$/, ""); text = text $0; if (!more) inside = 0 }
    END { n = split(text, entries, /\\n/); for (i = 1; i <= n; i++) { e = entries[i]; gsub(/^[ \t]+|[ \t]+$/, "", e); if (e != "") print e } }' "$1"
}

# The program of an entry: without "-", a visual and a title; the command's file name.
entry_program() {
  sed -E 's/^-[[:space:]]*//; s/^[^[:space:]"]+:[[:space:]]*//; s/^"[^"]*"[[:space:]]*//; s/[[:space:]].*//; s|.*/||' <<<"$1"
}

# hack_runs HOME PROGRAM: whether a process PROGRAM started by the xscreensaver of that home runs.
hack_runs() {
  local pid
  for pid in $(pgrep -f -- "^$2( |$)"); do
    grep -qxz -- "HOME=$1" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}

# run_case NAME [FILE]: a home whose .xscreensaver is FILE (none without it), the tool run in it, then
# xscreensaver started on the result and each hack of ours and one stock hack selected.
run_case() {
  local name=$1 home=$work/$1 before=$work/$1.before settings
  mkdir -m 755 "$home"
  [[ $# -ge 2 ]] && cp "$2" "$home/.xscreensaver"
  [[ $(id -u) -eq 0 ]] && chown -R 65534:65534 "$home"
  HOME=$home "${as_user[@]}" "$work/bin/$(basename "$setup")" --defaults "$defaults" >"$work/$name.out" 2>&1 ||
    fail "$name: the tool failed: $(cat "$work/$name.out")"
  settings=$home/.xscreensaver
  [[ -f $settings ]] || fail "$name: no .xscreensaver was written"

  # Everything listed before is listed still, in order, before ours.
  if [[ $# -ge 2 ]]; then hack_list "$2" >"$before"; else hack_list "$defaults" '\*programs' >"$before"; fi
  [[ -s $before ]] || fail "$name: the list before holds nothing (the test's own fault)"
  head -n "$(wc -l <"$before")" < <(hack_list "$settings") | cmp -s - "$before" ||
    fail "$name: the hacks listed before are not all kept: $(hack_list "$settings")"
  if [[ $# -ge 2 ]]; then
    cmp -s "$settings.bak" "$2" || fail "$name: the backup is not the file as it was"
  fi

  # Running it again changes nothing.
  cp "$settings" "$work/$name.after"
  HOME=$home "${as_user[@]}" "$work/bin/$(basename "$setup")" --defaults "$defaults" >/dev/null 2>&1 ||
    fail "$name: the second run failed"
  cmp -s "$settings" "$work/$name.after" || fail "$name: a second run changed the file"

  HOME=$home PATH=$work/bin:$PATH ECRANS_DRIVE_C=$work/data "${as_user[@]}" \
    xscreensaver --no-splash --verbose --log "$home/log" >/dev/null 2>&1 &
  local saver=$! attempt
  server_pids+=("$saver")
  for attempt in $(seq 300); do
    HOME=$home xscreensaver-command -time >/dev/null 2>&1 && break
    sleep 0.1
  done
  HOME=$home xscreensaver-command -time >/dev/null 2>&1 || fail "$name: xscreensaver did not start: $(cat "$home/log")"

  # Ours, and the first listed stock hack that is installed.
  local wanted=("${programs[@]}") entry stock=''
  while read -r entry; do
    local program
    program=$(entry_program "$entry")
    [[ -x /usr/libexec/xscreensaver/$program ]] && { stock=$program; break; }
  done <"$before"
  [[ -n $stock ]] && wanted+=("$stock")
  local program number
  for program in "${wanted[@]}"; do
    # xscreensaver numbers every entry from 1, disabled ones too.
    number=$(hack_list "$settings" | while read -r entry; do entry_program "$entry"; done |
      awk -v program="$program" '$0 == program && !number { number = NR } END { print number }')
    [[ -n $number ]] || fail "$name: $program is not listed: $(hack_list "$settings")"
    HOME=$home xscreensaver-command -select "$number" >"$work/select.out" 2>&1 || fail "$name: -select $number: $(cat "$work/select.out")"
    local started=''
    for attempt in $(seq 100); do
      hack_runs "$home" "$program" && { started=1; break; }
      sleep 0.1
    done
    [[ -n $started ]] || fail "$name: selecting $program (number $number) started nothing: $(tail -n 5 "$home/log")"
    HOME=$home xscreensaver-command -deactivate >/dev/null
    for attempt in $(seq 100); do
      # The next selection waits until the screen has faded back in and the graphics process has gone.
      ! hack_runs "$home" "$program" && ! hack_runs "$home" xscreensaver-gfx && break
      sleep 0.1
    done
  done
  kill "$saver" 2>/dev/null
  wait "$saver" 2>/dev/null || true
  echo "xscreensaver_setup: $name: ${wanted[*]} start when selected"
}

# An ordinary file, as xscreensaver's settings dialog writes it.
printf '%s\n' '# XScreenSaver Preferences File' 'mode:		random' 'timeout:	0:30:00' 'lock:		False' \
  'splash:		False' 'fade:		False' 'unfade:		False' 'dpmsEnabled:	False' 'grabDesktopImages:	False' \
  'programs:								      \' \
  '				maze --root				    \n\' \
  '- GL: 				superquadrics --root			    \n\' \
  '				deco --root				    \n' '' 'pointerHysteresis:	10' >"$work/ordinary.xscreensaver"
# An odd one: comments naming the resource, blanks instead of tabs, a titled entry, one of ours
# already there but disabled, and no line ending at the end.
printf '%s\n' '! programs: not this one' '# programs: nor this' 'lock: False' 'splash: False' 'fade: False' \
  'unfade: False' "programs: \"Galaxy\" galaxy --root \\n\\" "   - ${programs[0]} --root \\n" >"$work/odd.xscreensaver"
printf 'mode: random' >>"$work/odd.xscreensaver"

run_case absent
run_case ordinary "$work/ordinary.xscreensaver"
run_case odd "$work/odd.xscreensaver"

# An unparsable file is refused, untouched.
mkdir -m 755 "$work/broken"
printf 'programs: "maze --root \\n\n' >"$work/broken/.xscreensaver"
cp "$work/broken/.xscreensaver" "$work/broken.before"
[[ $(id -u) -eq 0 ]] && chown -R 65534:65534 "$work/broken"
status=0
HOME=$work/broken "${as_user[@]}" "$work/bin/$(basename "$setup")" --defaults "$defaults" >"$work/broken.out" 2>&1 || status=$?
[[ $status -eq 1 && $(wc -l <"$work/broken.out") -eq 1 ]] || fail "an unparsable file: status $status: $(cat "$work/broken.out")"
cmp -s "$work/broken/.xscreensaver" "$work/broken.before" || fail "an unparsable file was changed"
echo "xscreensaver_setup: an unparsable file is refused with one line and status 1"
