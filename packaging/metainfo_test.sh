#!/bin/bash
# Validates the AppStream metadata with appstreamcli (Debian package appstream), offline and pedantic;
# exits 77 (skipped) where appstreamcli is not installed.
#
#   packaging/metainfo_test.sh METAINFO_FILE
set -uo pipefail

[[ $# -eq 1 && -f $1 ]] || { echo "usage: metainfo_test.sh METAINFO_FILE" >&2; exit 2; }
if ! command -v appstreamcli >/dev/null; then
  echo "metainfo_test: skipped: appstreamcli is not installed (Debian package appstream)"
  exit 77
fi
exec appstreamcli validate --no-net --pedantic "$1"
