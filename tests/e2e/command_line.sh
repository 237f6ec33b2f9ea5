#!/bin/bash
# A program's command line with a display and without one: --help and --version answer on standard
# output with status 0, a bad option is refused with one line naming it and pointing to --help and
# status 2, neither needing a display (so no window was opened); every option that --help lists is
# in the manual page, the usage guide (docs/usage.md) and the bash completion.
#
# command_line.sh PROGRAM_BINARY MAN_PAGE_SOURCE USAGE_GUIDE COMPLETION_FILE
set -uo pipefail

fail() {
  echo "command_line: $*" >&2
  exit 1
}

[[ $# -eq 4 && -x $1 && -f $2 && -f $3 && -f $4 ]] ||
  fail "usage: command_line.sh PROGRAM_BINARY MAN_PAGE_SOURCE USAGE_GUIDE COMPLETION_FILE"
binary=$1 man_page=$2 guide=$3 completion=$4
program=$(basename "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run WHERE ARGUMENT...: runs the program with a private Xvfb server (WHERE=display) or without any
# display (WHERE=none); sets status and leaves its streams in $work/stdout and $work/stderr.
run() {
  local where=$1
  shift
  local launch=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XSCREENSAVER_WINDOW)
  [[ $where == display ]] && launch=("$(dirname "$0")/with_xvfb.sh" env -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW)
  "${launch[@]}" timeout 10 "$binary" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
}

for where in display none; do
  for help in --help -h; do
    run $where $help
    [[ $status -eq 0 && ! -s $work/stderr ]] || fail "$help ($where): status $status, standard error: $(cat "$work/stderr")"
    [[ $(head -n 1 "$work/stdout") == "Usage: $program [OPTIONS]" ]] ||
      fail "$help ($where): the first line is not the usage line: $(head -n 1 "$work/stdout")"
  done
  cp "$work/stdout" "$work/help"

  run $where --version
  [[ $status -eq 0 && ! -s $work/stderr ]] || fail "--version ($where): status $status, standard error: $(cat "$work/stderr")"
  grep -Eqx "$program \(ecrans\) [0-9]+\.[0-9]+\.[0-9]+" "$work/stdout" ||
    fail "--version ($where) says: $(cat "$work/stdout")"

  # Each case: the arguments, then what the one line must name.
  for refused in "--frob|--frob" "--scale|0|--scale" "--display|-2|--display" "--fullscreen|--window|--window" \
                 "stray|stray" "--window-id|root|--window-id"; do
    IFS='|' read -r -a words <<<"$refused"
    named=${words[-1]}
    unset 'words[-1]'
    run $where "${words[@]}"
    if [[ $status -ne 2 || -s $work/stdout || $(wc -l <"$work/stderr") -ne 1 ]] ||
       ! grep -qF -- "$named" "$work/stderr" || ! grep -qF -- "$program --help" "$work/stderr"; then
      fail "${words[*]} ($where): status $status (expected 2), standard error (expected one line naming $named" \
        "and $program --help): $(cat "$work/stderr")"
    fi
  done
done

# The options as --help lists them, each in the manual page (where "-" is written "\-"), the usage guide
# and the completion.
mapfile -t options < <(grep -oE -- '--[a-z][a-z-]*' "$work/help" | sort -u)
[[ ${#options[@]} -ge 10 ]] || fail "--help lists only: ${options[*]}"
for option in "${options[@]}"; do
  pattern=${option//-/'\\-'}
  grep -qE -- "(^|[ \"])$pattern([ \"]|\$)" "$man_page" || fail "$option is not in $man_page"
  grep -qE -- "\`$option[\` ]" "$guide" || fail "$option is not in $guide"
  grep -qE -- "(^|[ \"])$option( |\"|\$)" "$completion" || fail "$option is not in $completion"
done
echo "command_line: $program answers --help and --version, refuses bad options, and its documents list ${#options[@]} options"
