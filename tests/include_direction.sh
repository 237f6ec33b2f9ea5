#!/bin/bash
# Checks the layers' include rules (docs/architecture.md) by reading the #include lines of every
# source (tests, benchmarks and fuzz targets aside). Each quoted include is found where the compiler
# finds it (beside the file, then the library, the shell, the platforms' folder, the programs' and the
# tools' folders) and must lie in a layer the including file may reach:
#   library   screen/                       the library
#   interface platforms/*.h, *.cpp          the library, the interface
#   table     platforms/table_*.cpp         the library, the interface, any backend
#   common    platforms/common/             the library, the interface, common/
#   backend   platforms/TECHNOLOGY/         the library, the interface, common/, its own folder
#   shell     shell/                        the library, the interface, the shell
#   program   a folder of ECRANS_PROGRAMS   the library, the programs (rayures links heurmots' font)
#   entry     a program's main.cpp, web_main.cpp, the Windows entry: its program's headers and
#             shell/runners.h, nothing else
#   tool      any other folder              the tools, the library, the interface, the shell
# A display library's headers only in the backends: SDL's only in platforms/sdl/, emscripten's only in
# platforms/web/, Xlib's and Wayland's only under platforms/.
# Prints every line that breaks a rule and exits 1; exits 0 when none does.
#
# include_direction.sh SOURCE_DIR
set -uo pipefail

[[ $# -eq 1 && -d $1/screen && -d $1/shell && -d $1/platforms ]] ||
  { echo "usage: include_direction.sh SOURCE_DIR" >&2; exit 2; }
cd "$1" || exit 2
read -r -a programs < <(sed -n 's/^set(ECRANS_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt)
[[ ${#programs[@]} -gt 0 ]] || { echo "include_direction: no ECRANS_PROGRAMS line in CMakeLists.txt" >&2; exit 2; }
broken=0
complain() {
  echo "include_direction: $1: $2" >&2
  broken=1
}

# layer_of PATH: the layer a source file belongs to (see above), with the program or technology
# after a colon where there is one.
layer_of() {
  local path=$1 program
  case $path in
    screen/*) echo library; return ;;
    shell/*) echo shell; return ;;
    platforms/common/*) echo common; return ;;
    platforms/table_*.cpp) echo table; return ;;
    platforms/*/*) local rest=${path#platforms/}; echo "backend:${rest%%/*}"; return ;;
    platforms/*) echo interface; return ;;
    windows/program_main.cpp.in) echo "entry:@ECRANS_PROGRAM@"; return ;;
  esac
  for program in "${programs[@]}"; do
    case $path in
      "$program/main.cpp" | "$program/web_main.cpp") echo "entry:$program"; return ;;
      "$program"/*) echo "program:$program"; return ;;
    esac
  done
  echo "tool:${path%%/*}"
}

# found_at FILE HEADER: where the compiler finds the quoted HEADER of FILE, or nothing.
found_at() {
  local file=$1 header=$2 dir
  if [[ $header == "@ECRANS_PROGRAM@.h" ]]; then
    echo "@ECRANS_PROGRAM@/@ECRANS_PROGRAM@.h"
    return
  fi
  # Then another tool's folder that a tool links (the icons use snapshot's PNG writer).
  for dir in "$(dirname "$file")" screen shell platforms "${programs[@]}" */; do
    dir=${dir%/}
    [[ -f $dir/$header ]] && { echo "$dir/$header" | sed 's|^\./||'; return; }
  done
}

# may_include FROM_LAYER TO_LAYER TO_PATH: whether a file of the first layer may include the file.
may_include() {
  local from=$1 to=$2 path=$3
  case $from in
    library) [[ $to == library ]] ;;
    interface) [[ $to == library || $to == interface ]] ;;
    table) [[ $to == library || $to == interface || $to == backend:* ]] ;;
    common) [[ $to == library || $to == interface || $to == common ]] ;;
    backend:*) [[ $to == library || $to == interface || $to == common || $to == "$from" ]] ;;
    shell) [[ $to == library || $to == interface || $to == shell ]] ;;
    program:*) [[ $to == library || $to == program:* ]] ;;
    entry:*) [[ $to == "program:${from#entry:}" || $to == "entry:${from#entry:}" || $path == shell/runners.h ]] ;;
    tool:*) [[ $to == library || $to == interface || $to == shell || $to == tool:* ]] ;;
    *) false ;;
  esac
}

# Every C++ file of the sources, as paths relative to SOURCE_DIR.
mapfile -t files < <(find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.cpp.in' \) -type f -print | sed 's|^\./||' | sort)
[[ ${#files[@]} -gt 0 ]] || { echo "include_direction: no sources under $1" >&2; exit 2; }

for file in "${files[@]}"; do
  case $file in
    tests/* | */tests/* | bench/* | */bench/* | fuzz/*) continue ;;
  esac
  from=$(layer_of "$file")
  while IFS= read -r include; do
    if [[ $include =~ ^#include\ \"([^\"]+)\" ]]; then
      header=${BASH_REMATCH[1]}
      target=$(found_at "$file" "$header")
      if [[ -z $target ]]; then
        complain "$file" "includes $header, which is in no folder of the sources"
        continue
      fi
      if [[ $target == @ECRANS_PROGRAM@/* ]]; then
        to="program:@ECRANS_PROGRAM@"
      else
        to=$(layer_of "$target")
      fi
      may_include "$from" "$to" "$target" || complain "$file" "($from) includes $target ($to)"
    elif [[ $include =~ ^#include\ \<(SDL|X11/|wayland-|emscripten) ]]; then
      case ${BASH_REMATCH[1]} in
        SDL) [[ $from == backend:sdl ]] ;;
        emscripten) [[ $from == backend:web ]] ;;
        *) [[ $from == backend:* || $from == common ]] ;;
      esac || complain "$file" "($from) includes a display library's header: $include"
    fi
  done < <(grep -h '^#include' "$file")
done
[[ $broken -eq 0 ]] && echo "include_direction: ${#files[@]} files, every include within its layers"
exit "$broken"
