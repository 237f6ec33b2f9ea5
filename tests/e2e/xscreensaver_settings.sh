#!/bin/bash
# Reads a program's xscreensaver settings file with xscreensaver's own settings dialog, headless, and
# checks that the dialog understands every option of the file and writes back the command lines the
# program takes.
#
# xscreensaver_settings.sh PROGRAM_BINARY SETTINGS_XML
#
# The dialog reads settings files only from /usr/share/xscreensaver/config, so the script runs itself
# again in a private mount namespace (a user namespace too when not root) where that directory shows
# only the program's file. For each case a private ~/.xscreensaver selects the hack with a command
# line; `xscreensaver-settings --debug` reads the file, matches every option of the command line to
# its settings (a WARNING names one it cannot match) and derives the command line it would run:
# that must be the expected one. Each derived command line must then be one the program accepts: run
# without a display it reports no display (255), not a refused command line (2). Exit status 77 (a
# skipped test) when no mount namespace can be made here.
set -euo pipefail

fail() {
  echo "xscreensaver_settings: $*" >&2
  exit 1
}

config_dir=/usr/share/xscreensaver/config
if [[ ${1:-} != --inside ]]; then
  [[ $# -eq 2 && -x $1 && -f $2 ]] || fail "usage: xscreensaver_settings.sh PROGRAM_BINARY SETTINGS_XML"
  command -v xscreensaver-settings >/dev/null || fail "xscreensaver-settings is missing (Debian package xscreensaver)"
  [[ -d $config_dir ]] || fail "$config_dir is missing (Debian package xscreensaver-data)"
  namespace=(unshare --mount)
  [[ $(id -u) -eq 0 ]] || namespace=(unshare --mount --map-root-user)
  "${namespace[@]}" true 2>/dev/null || { echo "xscreensaver_settings: no mount namespace here: skipped" >&2; exit 77; }
  exec "${namespace[@]}" "$0" --inside "$(realpath "$1")" "$(realpath "$2")"
fi
binary=$2 settings=$3
name=$(basename "$binary")

source "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
dialog_pid=''
trap '[[ -n $dialog_pid ]] && kill "$dialog_pid" 2>/dev/null || true; stop_servers; rm -rf "$work"' EXIT
mkdir "$work/config"
cp "$settings" "$work/config/$name.xml"
mount --bind "$work/config" "$config_dir"
start_xvfb 1280x1024x24 "$work"

# derived COMMAND_LINE: prints the command line the dialog derives from COMMAND_LINE after reading the
# settings file, and fails on a WARNING about it. Each case has a home and a log of its own, so that
# nothing a dialog of an earlier case leaves behind on a loaded machine is read again.
derived() {
  local home log
  home=$(mktemp -d "$work/home.XXXXXX")
  log=$home/dialog.log
  printf '%s\n' "mode: one" "selected: 0" "splash: False" "programs: $1 \\n" >"$home/.xscreensaver"
  HOME=$home xscreensaver-settings --debug >"$log" 2>&1 &
  dialog_pid=$!
  local attempt line=''
  for attempt in $(seq 200); do
    # The line after the file was read: 'scheduling preview "..."'.
    line=$(awk '/reading .*\.xml/ { read = 1; next } read && /scheduling preview/ { print; exit }' "$log")
    [[ -n $line ]] && break
    kill -0 "$dialog_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$dialog_pid" 2>/dev/null || true
  wait "$dialog_pid" 2>/dev/null || true
  dialog_pid=''
  [[ -n $line ]] || fail "the dialog derived no command line from '$1': $(tail -n 5 "$log")"
  grep -q 'WARNING' "$log" && fail "the dialog warns about '$1': $(grep WARNING "$log")"
  line=${line#*scheduling preview \"}
  echo "${line%\"}"
}

# Each case: the command line in ~/.xscreensaver, then the one the dialog must derive from it.
cases=(
  "$name --root" "$name --root"
  "$name -root" "$name --root"
  "$name --root --no-drift" "$name --root --no-drift"
  "$name --root --scale 2" "$name --root --scale 2"
  "$name --root --no-drift --scale 1" "$name --root --no-drift --scale 1"
  "$name --root --scale 10" "$name --root"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  got=$(derived "${cases[i]}")
  [[ $got == "${cases[i + 1]}" ]] || fail "from '${cases[i]}' the dialog derived '$got', not '${cases[i + 1]}'"
  read -ra arguments <<<"${got#"$name"}"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$binary" "${arguments[@]}" >/dev/null 2>"$work/stderr" ||
    status=$?
  [[ $status -eq 255 ]] && grep -q 'No display could be opened' "$work/stderr" ||
    fail "$name refuses the dialog's '$got' (status $status): $(cat "$work/stderr")"
done
echo "xscreensaver_settings: the dialog reads every option of $name.xml and $name takes what it derives"
