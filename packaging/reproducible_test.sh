#!/usr/bin/env bash
# Builds the Debian packages twice from two copies of the sources at paths of different lengths, the
# second with spaces in its path (which dpkg-buildflags takes as unsafe to map out of the programs),
# a day apart (faketime) and with umasks 0022 and 0002, and checks that every .deb is the same byte
# for byte.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Copies the sources' files to a new place, with the given umask, as a fresh clone would be.
copy_sources() {
  local to=$1 mask=$2
  mkdir -p "$to"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached | while IFS= read -r -d '' file; do
       if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
     done) | (cd "$source_dir" && tar --null -T - -cf -) | (umask "$mask" && cd "$to" && tar --no-same-permissions -xf -)
  else
    (cd "$source_dir" && tar --exclude='./build*' --exclude=node_modules --exclude=.git -cf - .) |
      (umask "$mask" && cd "$to" && tar --no-same-permissions -xf -)
  fi
}

# Builds the binary packages of one copy into COPY.out under the umask and faketime offset given.
# Only the clock is shifted, not the files' times (NO_FAKE_STAT): shifted times read by the copying
# tar would put the sources in the future, and the build would regenerate itself without end.
build_copy() {
  local copy=$1 mask=$2 offset=$3
  copy_sources "$copy" "$mask"
  (umask "$mask" && NO_FAKE_STAT=1 faketime -f "$offset" "$here/build_package.sh" "$copy" "$copy.out" -b) \
    >"$copy.log" 2>&1 ||
    { tail -n 40 "$copy.log"; echo "the package did not build in $copy"; exit 1; }
}

build_copy "$scratch/a/ecrans" 0022 +0d
build_copy "$scratch/My Projects/second copy of the sources" 0002 +1d

first=$scratch/a/ecrans.out
second="$scratch/My Projects/second copy of the sources.out"
debs=$(cd "$first" && ls ./*.deb)
[ -n "$debs" ] || { echo "no package was built"; exit 1; }
[ "$(cd "$first" && ls ./*.deb)" = "$(cd "$second" && ls ./*.deb)" ] || { echo "the two builds made different packages"; exit 1; }
different=0
for deb in $debs; do
  if ! cmp "$first/$deb" "$second/$deb"; then
    different=1
    # Name what differs: the members' listings, then the files' contents.
    diff <(dpkg-deb -c "$first/$deb") <(dpkg-deb -c "$second/$deb") || true
    dpkg-deb -R "$first/$deb" "$scratch/x1"
    dpkg-deb -R "$second/$deb" "$scratch/x2"
    diff -r "$scratch/x1" "$scratch/x2" || true
    rm -rf "$scratch/x1" "$scratch/x2"
  fi
done
[ "$different" -eq 0 ] || { echo "the two builds differ"; exit 1; }
echo "two builds at different paths (one with spaces), times and umasks give the same packages:" $debs
