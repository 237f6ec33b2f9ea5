#!/usr/bin/env bash
# Runs the installed programs of a root (/ for the installed package) on the simulated clock as an
# unprivileged user, with no drive C given, so that they must read their data where it was installed.
#
#   packaging/smoke_test.sh ROOT
set -euo pipefail
root=${1%/}
snapshot=$root/usr/bin/ecrans-snapshot
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
chmod 1777 "$pictures"
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
run() { "${as_user[@]}" env -u ECRANS_DRIVE_C "$snapshot" "$@"; }

# heurmots reads the installed font: the text lines of 13:07:42 must be drawn.
out=$(run heurmots --start 13:07:42.00 --until 13:07:42.20 --out "$pictures/heurmots.png")
[ "$out" = "running at 13:07:42.20" ] || { echo "heurmots: $out"; exit 1; }
lit=$(convert "$pictures/heurmots.png" -crop 231x200+400+120 -format '%[fx:mean*w*h]' info:)
awk -v lit="$lit" 'BEGIN { exit !(lit > 100) }' || { echo "heurmots drew no text from the installed font"; exit 1; }

# segmots loads both installed word files and shows words until its own end.
out=$(run segmots --start 10:00:30.20 --until 10:20:00.00)
[ "$out" = "ended with status 0 at 10:14:00.50" ] || { echo "segmots: $out"; exit 1; }

# cadran and rayures run with the installed data (rayures reads the font) and end as they should.
for program in cadran rayures; do
  out=$(run "$program" --start 10:00:30.00 --until 10:00:31.00)
  [ "$out" = "running at 10:00:31.00" ] || { echo "$program: $out"; exit 1; }
done
echo "the installed programs run with their installed data"
