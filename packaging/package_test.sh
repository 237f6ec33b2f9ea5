#!/usr/bin/env bash
# Builds the Debian package from the sources, unpacks it into a scratch root and runs the installed
# programs there as an unprivileged user, so that they must find their data where the package put it
# and may only read it.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

"$here/build_package.sh" "$source_dir" "$scratch/out" -b >"$scratch/build.log" 2>&1 ||
  { tail -n 40 "$scratch/build.log"; echo "the package did not build"; exit 1; }
package=$(ls "$scratch"/out/ecrans_*_*.deb)
dpkg-deb -x "$package" "$scratch/root"

root=$scratch/root
for path in usr/bin/cadran usr/bin/heurmots usr/bin/rayures usr/bin/segmots usr/bin/ecrans-snapshot \
            usr/share/ecrans/arial.vlf usr/share/ecrans/arial.vlf-OFL.txt usr/share/ecrans/segmots.txt \
            usr/share/ecrans/16segm.txt usr/share/applications/cadran.desktop \
            usr/share/man/man6/segmots.6.gz usr/share/man/man1/ecrans-snapshot.1.gz \
            usr/share/doc/ecrans/copyright usr/share/doc/ecrans/changelog.gz \
            usr/share/doc/ecrans/changelog.Debian.gz; do
  [ -e "$root/$path" ] || { echo "missing from the package: $path"; exit 1; }
done
[ ! -e "$root/usr/bin/snapshot" ] || { echo "the snapshot tool is installed under its build-tree name"; exit 1; }
grep -q '^Exec=heurmots$' "$root/usr/share/applications/heurmots.desktop"
# The manual pages name the package's data directory, and the programs know no build-tree one.
zgrep -q '^\.I /usr/share/ecrans/arial\.vlf$' "$root/usr/share/man/man6/heurmots.6.gz" ||
  { echo "heurmots(6) does not name /usr/share/ecrans/arial.vlf"; exit 1; }
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null || { echo "no AppStream metadata"; exit 1; }
# No absolute path of the build machine stays in the programs: neither the sources' nor the build's
# (source file names are relative: ./screen/files.cpp).
if grep -l -F -e "$source_dir/" -e "$scratch/" "$root"/usr/bin/*; then echo "the programs above name build paths"; exit 1; fi
grep -q -F ./screen/files.cpp "$root/usr/bin/heurmots" || { echo "heurmots names its sources by other paths"; exit 1; }
# Every installed directory is rwxr-xr-x whatever the umask of the build.
odd=$(find "$root" -mindepth 1 -type d ! -perm 0755)
[ -z "$odd" ] || { echo "directories not 0755: $odd"; exit 1; }
dpkg-deb -f "$package" Suggests | grep -qw xscreensaver || { echo "the package does not suggest xscreensaver"; exit 1; }

# Each program is a hack where Debian's xscreensaver looks: a link to the program and a settings file
# with its name and an English and a French line.
for program in cadran heurmots rayures segmots; do
  [ "$(readlink -f "$root/usr/libexec/xscreensaver/$program")" = "$(readlink -f "$root/usr/bin/$program")" ] ||
    { echo "no xscreensaver hack link for $program"; exit 1; }
  config=$root/usr/share/xscreensaver/config/$program.xml
  lines=$(awk '/<_description>/ { inside = 1; next } /<\/_description>/ { inside = 0 } inside' "$config" | wc -l)
  grep -q "<screensaver name=\"$program\"" "$config" && [ "$lines" -eq 2 ] ||
    { echo "the xscreensaver settings file of $program lacks its name or its two lines"; exit 1; }
done

# Each desktop entry names its program's icon, which the icon theme holds at every usual size.
for program in cadran heurmots rayures segmots; do
  grep -q "^Icon=$program\$" "$root/usr/share/applications/$program.desktop" || { echo "$program.desktop has no Icon="; exit 1; }
  for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || { echo "no ${size}x${size} icon $icon"; exit 1; }
  done
done

as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# Without its font, heurmots tries to create one where it looks for data: in the read-only installed
# directory that fails, which shows the program looks there and nowhere else.
mv "$root/usr/share/ecrans/arial.vlf" "$scratch/arial.vlf"
chmod -R a-w "$root"
out=$("${as_user[@]}" env -u ECRANS_DRIVE_C "$root/usr/bin/ecrans-snapshot" heurmots 2>/dev/null | head -n 1)
[ "$out" = "ended with status 255 at 12:00:00.00" ] || { echo "heurmots without its font: $out"; exit 1; }
chmod u+w "$root/usr/share/ecrans"
mv "$scratch/arial.vlf" "$root/usr/share/ecrans/arial.vlf"
chmod a-w "$root/usr/share/ecrans"
before=$(sha256sum "$root"/usr/share/ecrans/*)

"$here/smoke_test.sh" "$root"

[ "$(sha256sum "$root"/usr/share/ecrans/*)" = "$before" ] || { echo "the data files changed"; exit 1; }
echo "package installs into a scratch root and its programs find their read-only data"
