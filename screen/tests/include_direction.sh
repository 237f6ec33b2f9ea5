#!/bin/bash
# Checks the direction of the #include lines, as docs/architecture.md draws it:
# programs -> screen library -> platform interface <- screen/platforms/ backends.
#   1. Outside screen/platforms/ (tests, benchmarks and fuzz targets aside) no file includes a backend
#      header ("platforms/...") or a display library's header (SDL, Xlib, Wayland, emscripten).
#   2. The platform interface (screen/platform.h, screen/window_platform.h) includes only standard
#      headers and the frame.
#   3. A backend includes nothing of a program: its quoted includes are its own folder's or the
#      library's (screen/).
#   4. Only the SDL backend's files (screen/platforms/sdl/) include SDL's headers.
# Prints every line that breaks a rule and exits 1; exits 0 when none does.
#
# include_direction.sh SOURCE_DIR
set -uo pipefail

[[ $# -eq 1 && -d $1/screen/platforms ]] || { echo "usage: include_direction.sh SOURCE_DIR" >&2; exit 2; }
cd "$1" || exit 2
broken=0
complain() {
  echo "include_direction: $1: $2" >&2
  broken=1
}

# Every C++ file of the sources, as paths relative to SOURCE_DIR.
mapfile -t files < <(find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -type f -print | sed 's|^\./||' | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "include_direction: no sources under $1" >&2; exit 2; }

display_headers='^#include <(SDL|X11/|wayland-|emscripten)'
for file in "${files[@]}"; do
  case $file in
    tests/* | */tests/* | bench/* | */bench/* | fuzz/*) continue ;;
  esac
  while IFS= read -r line; do
    include=${line#*:}
    case $file in
      screen/platforms/*)
        if [[ $include =~ ^#include\ \"([^\"]+)\" ]]; then
          header=${BASH_REMATCH[1]}
          [[ -f $(dirname "$file")/$header || -f screen/$header ]] ||
            complain "$file" "includes $header, which is neither beside it nor the library's"
        fi
        if [[ $include =~ ^#include\ \<SDL && $file != screen/platforms/sdl/* ]]; then
          complain "$file" "includes an SDL header outside the SDL backend: $include"
        fi
        ;;
      *)
        [[ $include =~ ^#include\ \"platforms/ ]] && complain "$file" "includes a backend's header: $include"
        [[ $include =~ $display_headers ]] && complain "$file" "includes a display library's header: $include"
        if [[ $file == screen/platform.h || $file == screen/window_platform.h ]] &&
          [[ $include =~ ^#include\ \"([^\"]+)\" && ${BASH_REMATCH[1]} != frame.h && ${BASH_REMATCH[1]} != platform.h ]]; then
          complain "$file" "the platform interface includes more than the frame: $include"
        fi
        ;;
    esac
  done < <(grep -n '^#include' "$file")
done
[[ $broken -eq 0 ]] && echo "include_direction: ${#files[@]} files, every include runs the one way"
exit "$broken"
