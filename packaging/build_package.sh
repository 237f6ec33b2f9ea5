#!/usr/bin/env bash
# Builds the Debian source and binary packages of a source tree into OUTDIR: copies the tree's files
# (the files git tracks, when it is a git work tree) to ecrans-VERSION in a scratch folder of its
# own, makes the upstream tarball from them without debian/, runs dpkg-buildpackage there and moves
# what it made to OUTDIR. Extra arguments go to dpkg-buildpackage (-b: the binary package only).
#
#   packaging/build_package.sh SOURCE_DIR OUTDIR [dpkg-buildpackage option]...
#
# Every timestamp comes from debian/changelog (SOURCE_DATE_EPOCH) and every mode is normalised, so
# the same sources give the same files whatever the paths, the time and the umask. dpkg-buildflags
# maps the build path out of the programs (-ffile-prefix-map) only where that path holds nothing but
# letters, digits and "-+:.~/_", so the scratch folder has such a name whatever the paths of the
# sources and of OUTDIR (a folder named "My Projects", say).
set -euo pipefail
source_dir=$(cd "$1" && pwd)
out=$2
shift 2
mkdir -p "$out"
out=$(cd "$out" && pwd)

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
parent=${TMPDIR:-/tmp}
[[ $parent =~ ^[-+:.0-9a-zA-Z~/_]+$ ]] || parent=/tmp
work=$(mktemp -d "$parent/ecrans-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/ecrans-$upstream
rm -rf "$out"/ecrans_* "$out"/ecrans-dbgsym_*
mkdir "$tree"

# The files of the source: what git tracks (as they stand in the work tree), or else everything but
# build trees and installed npm packages.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached | while IFS= read -r -d '' file; do
     if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
   done) | (cd "$source_dir" && tar --null -T - -cf -) | (cd "$tree" && tar -xf -)
else
  (cd "$source_dir" && tar --exclude='./build*' --exclude='./out' --exclude=node_modules --exclude=.git -cf - .) |
    (cd "$tree" && tar -xf -)
fi

tar_options=(--sort=name --mtime="@$SOURCE_DATE_EPOCH" --clamp-mtime --owner=0 --group=0 --numeric-owner
             --mode=u+rw,go-w --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime)
(cd "$work" && tar "${tar_options[@]}" --exclude="ecrans-$upstream/debian" -cf - "ecrans-$upstream") |
  xz -6 -T1 >"$work/ecrans_$upstream.orig.tar.xz"
touch -d "@$SOURCE_DATE_EPOCH" "$work/ecrans_$upstream.orig.tar.xz"

# The project's own scripts build with warnings as errors (debian/rules reads ECRANS_WERROR).
(cd "$tree" && ECRANS_WERROR=${ECRANS_WERROR:-ON} dpkg-buildpackage -us -uc "$@")
rm -rf "$tree"
mv "$work"/* "$out"/
