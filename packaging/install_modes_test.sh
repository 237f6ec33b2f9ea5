#!/usr/bin/env bash
# Installs the build into a scratch root with umask 0002 and checks that every directory the install
# made is rwxr-xr-x and no file is group- or world-writable, as a package's must be.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
(umask 0002 && DESTDIR="$scratch/root" cmake --install "$build_dir" --prefix /usr >/dev/null)
[ -d "$scratch/root/usr/share/man" ] || { echo "the install wrote no manual pages"; exit 1; }
odd=$(find "$scratch/root" -mindepth 1 \( -type d ! -perm 0755 \) -o \( -type f -perm /0022 \))
[ -z "$odd" ] || { printf 'not installed rwxr-xr-x / unwritable by others:\n%s\n' "$odd"; exit 1; }
echo "every installed directory is rwxr-xr-x and no file is writable by others, under umask 0002"
