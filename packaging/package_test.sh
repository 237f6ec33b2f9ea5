#!/usr/bin/env bash
# Builds the Debian package from the sources, unpacks it into a scratch root and runs the installed
# programs there as an unprivileged user, so that they must find their data where the package put it
# and may only read it.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

"$here/build_package.sh" "$source_dir" "$scratch/out" -b >"$scratch/build.log" 2>&1 ||
  { tail -n 40 "$scratch/build.log"; echo "the package did not build"; exit 1; }
package=$(ls "$scratch"/out/ecrans_*_*.deb)
dpkg-deb -x "$package" "$scratch/root"

root=$scratch/root
# Every program of the build's list: its name, its picture times and its data files.
mapfile -t listed < "$build_dir/programs.txt"
((${#listed[@]} > 0)) || { echo "the build lists no program"; exit 1; }

for path in usr/bin/ecrans-snapshot usr/share/ecrans/arial.vlf-OFL.txt usr/share/man/man1/ecrans-snapshot.1.gz \
            usr/bin/ecrans-xscreensaver-setup usr/share/man/man1/ecrans-xscreensaver-setup.1.gz \
            usr/share/doc/ecrans/copyright usr/share/doc/ecrans/changelog.gz \
            usr/share/doc/ecrans/changelog.Debian.gz; do
  [ -e "$root/$path" ] || { echo "missing from the package: $path"; exit 1; }
done
[ ! -e "$root/usr/bin/snapshot" ] || { echo "the snapshot tool is installed under its build-tree name"; exit 1; }
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null || { echo "no AppStream metadata"; exit 1; }
# No absolute path of the build machine stays in the programs: neither the sources' nor the build's
# (source file names are relative: ./screen/files.cpp).
if grep -l -F -e "$source_dir/" -e "$scratch/" -e "$build_dir/share" "$root"/usr/bin/*; then echo "the programs above name build paths"; exit 1; fi
grep -q -F ./screen/files.cpp "$root/usr/bin/ecrans-snapshot" || { echo "ecrans-snapshot names its sources by other paths"; exit 1; }
# Every installed directory is rwxr-xr-x whatever the umask of the build.
odd=$(find "$root" -mindepth 1 -type d ! -perm 0755)
[ -z "$odd" ] || { echo "directories not 0755: $odd"; exit 1; }
dpkg-deb -f "$package" Suggests | grep -qw xscreensaver || { echo "the package does not suggest xscreensaver"; exit 1; }

# Each program: its binary, data files, manual page naming the package's data directory, desktop entry
# with its icon at every usual size, and its hack where Debian's xscreensaver looks (a link to the
# program and a settings file with its name and an English and a French line).
for line in "${listed[@]}"; do
  read -r program _ _ data <<<"$line"
  for path in usr/bin/$program usr/share/man/man1/$program.1.gz usr/share/applications/$program.desktop; do
    [ -e "$root/$path" ] || { echo "missing from the package: $path"; exit 1; }
  done
  for file in $data; do
    [ -f "$root/usr/share/ecrans/$file" ] || { echo "missing from the package: usr/share/ecrans/$file"; exit 1; }
    zgrep -q "^\.I /usr/share/ecrans/${file//./\\.}\$" "$root/usr/share/man/man1/$program.1.gz" ||
      { echo "$program(1) does not name /usr/share/ecrans/$file"; exit 1; }
  done
  entry=$root/usr/share/applications/$program.desktop
  grep -q "^Exec=$program\$" "$entry" || { echo "$program.desktop has no Exec=$program"; exit 1; }
  grep -q "^Icon=$program\$" "$entry" || { echo "$program.desktop has no Icon="; exit 1; }
  for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || { echo "no ${size}x${size} icon $icon"; exit 1; }
  done
  [ "$(readlink -f "$root/usr/libexec/xscreensaver/$program")" = "$(readlink -f "$root/usr/bin/$program")" ] ||
    { echo "no xscreensaver hack link for $program"; exit 1; }
  config=$root/usr/share/xscreensaver/config/$program.xml
  lines=$(awk '/<_description>/ { inside = 1; next } /<\/_description>/ { inside = 0 } inside' "$config" | wc -l)
  grep -q "<screensaver name=\"$program\"" "$config" && [ "$lines" -eq 2 ] ||
    { echo "the xscreensaver settings file of $program lacks its name or its two lines"; exit 1; }
  # Its bash completion, where bash-completion loads it by the command's name, completes its options.
  completion=$root/usr/share/bash-completion/completions/$program
  completed=$(bash -c 'source "$1"; COMP_WORDS=("$2" --lo); COMP_CWORD=1; "$(complete -p "$2" | awk "{ print \$3 }")";
                       echo "${COMPREPLY[*]}"' _ "$completion" "$program")
  [ "$completed" = "--loop" ] || { echo "the bash completion of $program completes --lo as: $completed"; exit 1; }
done

mkdir -m 1777 "$scratch/pictures"
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
snapshot() { "${as_user[@]}" env -u ECRANS_DRIVE_C "$root/usr/bin/ecrans-snapshot" "$@"; }

# Without one of its data files a program tries to open it, or to create it, where it looks for data:
# in the read-only installed directory that fails, which shows the program looks there and nowhere else.
chmod -R a-w "$root"
for line in "${listed[@]}"; do
  read -r program _ _ data <<<"$line"
  for file in $data; do
    chmod u+w "$root/usr/share/ecrans"
    mv "$root/usr/share/ecrans/$file" "$scratch/$file"
    chmod a-w "$root/usr/share/ecrans"
    out=$(snapshot "$program" 2>/dev/null | head -n 1)
    chmod u+w "$root/usr/share/ecrans"
    mv "$scratch/$file" "$root/usr/share/ecrans/$file"
    chmod a-w "$root/usr/share/ecrans"
    [[ $out == "ended with status 255 at "* ]] || { echo "$program without $file: $out"; exit 1; }
  done
done
before=$(sha256sum "$root"/usr/share/ecrans/*)

# Each installed program, on the installed read-only data, draws exactly the picture the build drew for
# its icons, and comes to its own end at the instant it does in the build.
for line in "${listed[@]}"; do
  read -r program start until _ <<<"$line"
  out=$(snapshot "$program" --start "$start" --until "$until" --out "$scratch/pictures/$program.png")
  [ "$out" = "running at $until" ] || { echo "$program: $out"; exit 1; }
  cmp -s "$scratch/pictures/$program.png" "$build_dir/icons/$program/picture.png" ||
    { echo "$program draws another picture from the installed data than from the build's"; exit 1; }
  later=$(date -u -d "$start 20 minutes" +%H:%M:%S).00
  out=$(snapshot "$program" --start "$start" --until "$later")
  built=$(ECRANS_DRIVE_C="$build_dir/share/ecrans" "$build_dir/snapshot/snapshot" "$program" --start "$start" --until "$later")
  [[ $out == "ended with status 0 at "* && $out == "$built" ]] ||
    { echo "$program does not come to its own end as in the build: $out, not $built"; exit 1; }
done

"$here/smoke_test.sh" "$root"

[ "$(sha256sum "$root"/usr/share/ecrans/*)" = "$before" ] || { echo "the data files changed"; exit 1; }
echo "package installs into a scratch root and its programs find their read-only data"
