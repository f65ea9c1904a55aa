#!/usr/bin/env bash
# Debian's checks of the package, nothing installed: lintian with no error (its
# warnings are printed), the desktop entry by desktop-file-validate, and the
# AppStream metadata with the desktop entry it launches by appstreamcli. The
# screenshots' addresses are not fetched (--no-net): the tests have no network.
#
#   check_files.sh PACKAGE
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "check_files: no package at $deb" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2)

dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/vantoro.desktop"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || { echo "check_files: no AppStream metadata in the package" >&2; exit 1; }
appstreamcli validate-tree --no-net --explain "$root"
echo "check_files: lintian, desktop-file-validate and appstreamcli accept $(basename "$deb")"
