#!/bin/bash
# Checks that every ./run command installs what the configure and build of its build trees need:
# each requirement of the CMake files (find_package, find_program, find_path, find_library and
# pkg_check_modules with REQUIRED, the X11:: targets linked, the absolute paths the build reads,
# the compilers) has a line in cmake/debian_packages.txt, and the package of that line is in the list
# of every command that configures that build (`./run packages COMMAND`); the package command's list
# holds the Build-Depends of debian/control. Each line of the table is checked against dpkg where its
# package is installed: its file belongs to the package or to a package it depends on.
#
#   tests/run_packages_test.sh SOURCE_DIR
set -uo pipefail

[[ $# -eq 1 && -x $1/run ]] || { echo "usage: run_packages_test.sh SOURCE_DIR" >&2; exit 2; }
source_dir=$(cd "$1" && pwd)
table=$source_dir/cmake/debian_packages.txt
failures=0
fail() {
  echo "run_packages: $*" >&2
  failures=$((failures + 1))
}

declare -A package_of file_of used
while read -r name package file; do
  [[ -z $name || $name == \#* ]] && continue
  package_of[$name]=$package
  file_of[$name]=$file
done <"$table"

# The build tree a CMake file belongs to: the web and Windows builds have their own folders, and so
# do the fuzz targets; the programs' folders leave the other builds before any requirement.
context_of() {
  case ${1#"$source_dir"/} in
    web/*) echo web ;;
    windows/* | cmake/mingw-w64-*) echo windows ;;
    fuzz/*) echo fuzz ;;
    *) echo native ;;
  esac
}

# requirements_of FILE: the names FILE requires, one a line.
requirements_of() {
  local text call words name
  text=$(sed 's/#.*//' "$1" | tr '\n' ' ')
  while IFS= read -r call; do
    read -r -a words <<<"${call//[()]/ }"
    [[ " ${words[*]} " == *" REQUIRED "* ]] || continue
    case ${words[0]} in
      find_package) echo "${words[1]}" ;;
      find_program | find_path | find_library | find_file)
        name=${words[2]}
        [[ $name == NAMES ]] && name=${words[3]}
        echo "$name" ;;
      pkg_check_modules | pkg_search_module)
        for name in "${words[@]:2}"; do
          [[ $name =~ ^(REQUIRED|QUIET|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH|IMPORTED_TARGET|GLOBAL)$ ]] ||
            echo "${name%%[<>=]*}"
        done ;;
    esac
  done < <(grep -oE '\b(find_package|find_program|find_path|find_library|find_file|pkg_check_modules|pkg_search_module)[[:space:]]*\([^)]*\)' <<<"$text")
  grep -oE 'X11::[A-Za-z0-9_]+' <<<"$text"
  grep -oE '\bset\([A-Za-z_]+ +/usr/[^ )]+\)' <<<"$text" | sed -E 's/^set\([A-Za-z_]+ +//; s/\)$//'
  grep -oE '\bset\(CMAKE_[A-Z]+_COMPILER +[^ )]+\)' <<<"$text" | sed -E 's/^set\(CMAKE_[A-Z]+_COMPILER +//; s/\)$//'
}

# Every requirement as "CONTEXT NAME": those of the CMake files, the native build's tools (cmake with
# Ninja and the default compiler), and the compilers ./run configures with.
requirements=("native cmake" "native ninja" "native g++")
while IFS= read -r file; do
  context=$(context_of "$file")
  while IFS= read -r name; do
    requirements+=("$context $name")
  done < <(requirements_of "$file")
done < <(find "$source_dir" \( -path "$source_dir/build*" -o -name node_modules -o -name .git \) -prune -o \
           \( -name CMakeLists.txt -o -name '*.cmake' \) -print)
grep -q 'emcmake cmake' "$source_dir/run" && requirements+=("web emcmake")
while IFS= read -r compiler; do
  requirements+=("fuzz $compiler")
done < <(grep -oE -- '-DCMAKE_CXX_COMPILER=[^ ]+ -DECRANS_FUZZ=ON' "$source_dir/run" | sed -E 's/^-DCMAKE_CXX_COMPILER=//; s/ .*//')

# The commands that configure each build: the native build is under every other one.
read -r -a programs < <(sed -n 's/^set(ECRANS_PROGRAMS \(.*\))$/\1/p' "$source_dir/CMakeLists.txt")
declare -A commands_of=(
  [native]="${programs[*]} snapshot test web windows bench fuzz idle-cost package"
  [web]="web test" [windows]="windows test" [fuzz]="fuzz")
declare -A list_of
for command in ${commands_of[native]}; do
  list_of[$command]=" $("$source_dir/run" packages "$command" | tr '\n' ' ') "
  [[ ${list_of[$command]} == "  " ]] && fail "./run packages $command lists nothing"
done

checked=0
for requirement in "${requirements[@]}"; do
  read -r context name <<<"$requirement"
  package=${package_of[$name]:-}
  if [[ -z $package ]]; then
    fail "the $context build requires $name, which has no line in cmake/debian_packages.txt"
    continue
  fi
  used[$name]=1
  for command in ${commands_of[$context]}; do
    [[ ${list_of[$command]} == *" $package "* ]] ||
      fail "the $context build requires $name, from $package, which ./run $command does not install"
  done
  checked=$((checked + 1))
done

# The package build checks its Build-Depends itself, before it configures.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$source_dir/debian/control" | sed '$d; s/^Build-Depends://' |
                tr ',' '\n' | sed -E 's/\(.*//; s/\[.*//; s/^ +//; s/ +$//' | grep .)
for package in $build_depends; do
  [[ $package == debhelper-compat ]] && package=debhelper
  [[ ${list_of[package]} == *" $package "* ]] || fail "debian/control builds with $package, which ./run package does not install"
done

# Each line of the table: used, and true of the installed packages.
rows=0
for name in "${!package_of[@]}"; do
  [[ -n ${used[$name]:-} ]] || fail "cmake/debian_packages.txt has a line for $name, which no build requires"
  file=${file_of[$name]} package=${package_of[$name]}
  [[ -e $file ]] || continue
  owners=" $(dpkg -S "$file" 2>/dev/null | sed 's/: .*//; s/:[a-z0-9]*//g; s/,/ /g') "
  depends=" $(dpkg-query -W -f='${Depends}' "$package" 2>/dev/null | tr ',|' '\n\n' | sed -E 's/\(.*//; s/:.*//; s/ //g' | tr '\n' ' ') "
  found=0
  for owner in $owners; do
    [[ $owner == "$package" || $depends == *" $owner "* ]] && found=1
  done
  ((found)) || fail "cmake/debian_packages.txt: $file of $name belongs to${owners% } here, not to $package or what it depends on"
  rows=$((rows + 1))
done

((failures == 0)) || exit 1
echo "run_packages: $checked requirements of the builds are installed by their commands; $rows lines of the table checked with dpkg"
