#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and runs an installed program there as an
# unprivileged user, so that it must find its data where the package put it and may only read it.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

(cd "$build_dir" && cpack -G DEB -B "$scratch/out" >/dev/null)
package=$(ls "$scratch"/out/ecrans_*.deb)
dpkg-deb -x "$package" "$scratch/root"

root=$scratch/root
for path in usr/bin/cadran usr/bin/heurmots usr/bin/rayures usr/bin/segmots usr/bin/ecrans-snapshot \
            usr/bin/ecrans-xscreensaver-setup usr/share/man/man1/ecrans-xscreensaver-setup.1.gz \
            usr/share/ecrans/arial.vlf usr/share/ecrans/arial.vlf-OFL.txt usr/share/ecrans/segmots.txt \
            usr/share/ecrans/16segm.txt usr/share/applications/cadran.desktop \
            usr/share/man/man6/segmots.6.gz usr/share/man/man1/ecrans-snapshot.1.gz \
            usr/share/doc/ecrans/copyright usr/share/doc/ecrans/changelog.gz; do
  [ -e "$root/$path" ] || { echo "missing from the package: $path"; exit 1; }
done
[ ! -e "$root/usr/bin/snapshot" ] || { echo "the snapshot tool is installed under its build-tree name"; exit 1; }
grep -q '^Exec=heurmots$' "$root/usr/share/applications/heurmots.desktop"
# The manual pages name the package's data directory, and the programs know no build-tree one.
zgrep -q '^\.I /usr/share/ecrans/arial\.vlf$' "$root/usr/share/man/man6/heurmots.6.gz" ||
  { echo "heurmots(6) does not name /usr/share/ecrans/arial.vlf"; exit 1; }
if grep -l -F "$build_dir/share" "$root"/usr/bin/*; then echo "the programs above name the build's data"; exit 1; fi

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

mkdir -m 1777 "$scratch/pictures"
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

# heurmots reads the installed read-only font: the text lines of 13:07:42 must be drawn.
out=$("${as_user[@]}" env -u ECRANS_DRIVE_C "$root/usr/bin/ecrans-snapshot" heurmots \
      --start 13:07:42.00 --until 13:07:42.20 --out "$scratch/pictures/heurmots.png")
[ "$out" = "running at 13:07:42.20" ] || { echo "heurmots: $out"; exit 1; }
lit=$(convert "$scratch/pictures/heurmots.png" -crop 231x200+400+120 -format '%[fx:mean*w*h]' info:)
awk -v lit="$lit" 'BEGIN { exit !(lit > 100) }' || { echo "heurmots drew no text from the installed font"; exit 1; }

# segmots loads both installed word files and shows words until its own end.
out=$("${as_user[@]}" env -u ECRANS_DRIVE_C "$root/usr/bin/ecrans-snapshot" segmots --start 10:00:30.20 --until 10:20:00.00)
[ "$out" = "ended with status 0 at 10:14:00.50" ] || { echo "segmots: $out"; exit 1; }

[ "$(sha256sum "$root"/usr/share/ecrans/*)" = "$before" ] || { echo "the data files changed"; exit 1; }
echo "package installs into a scratch root and its programs find their read-only data"
