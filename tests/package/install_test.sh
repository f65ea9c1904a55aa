#!/usr/bin/env bash
# Installs the package on this machine with dpkg, as a person installs a
# downloaded package, runs the installed host, starts it once in a fresh
# session (first_launch.sh), and purges it: then nothing of it may remain
# outside that session's home. The machine is put back whatever happens. A
# machine that has the package already, or a file the package would replace,
# is left alone and the test skipped (exit 77).
#
#   install_test.sh PACKAGE VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$1
version=$2
skip() { echo "install_test: skipped: $*"; exit 77; }
fail() { echo "install_test: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing with dpkg needs root"
[ -f "$deb" ] || fail "no package at $deb"
state() { dpkg-query -W -f='${db:Status-Status}' vantoro 2>/dev/null || true; }
case "$(state)" in
  "" | not-installed) ;;
  *) skip "a vantoro package is on this machine ($(state)); dpkg --purge vantoro lets this test run" ;;
esac

work=$(mktemp -d)
installed=""
cleanup() {
  if [ -n "$installed" ] && ! dpkg --purge vantoro >/dev/null 2>&1; then
    echo "install_test: could not purge vantoro: see dpkg --audit" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# apt on this machine may hold dpkg's lock for a while.
dpkg_waiting() {
  local out=""
  for _ in $(seq 120); do
    if out=$(dpkg "$@" 2>&1); then return 0; fi
    grep -qi 'lock' <<<"$out" || break
    sleep 1
  done
  echo "$out" >&2
  return 1
}

# Everything of ours outside homes, by name: what dpkg keeps of a package too.
named_vantoro() { find /usr /etc /opt /var/lib -xdev -iname '*vantoro*' 2>/dev/null | sort; }

dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^$' > "$work/paths"
: > "$work/before"
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    [ -d "$path" ] || skip "$path is on this machine already, and installing would replace it"
    echo "$path" >> "$work/before"
  fi
done < "$work/paths"
named_vantoro > "$work/named-before"

installed=yes
dpkg_waiting -i "$deb" || fail "dpkg -i $deb failed"
[ "$(dpkg-query -W -f='${db:Status-Status} ${Version}' vantoro)" = "installed $version" ] \
  || fail "dpkg says vantoro is $(dpkg-query -W -f='${db:Status-Status} ${Version}' vantoro), not installed $version"
while read -r path; do
  [ -e "$path" ] || fail "$path is in the package but not on the machine"
done < "$work/paths"

printed=$(timeout 10 /usr/bin/vantoro --version) || fail "/usr/bin/vantoro --version failed"
[ "$printed" = "$version" ] || fail "/usr/bin/vantoro --version printed \"$printed\", not \"$version\""

timeout 120 "$here/../x11/in_session.sh" "$here/first_launch.sh" || fail "the installed host's first start failed"

dpkg_waiting --purge vantoro || fail "dpkg --purge vantoro failed"
installed=""
case "$(state)" in
  "" | not-installed) ;;
  *) fail "after the purge dpkg still has vantoro as $(state)" ;;
esac
left=()
while read -r path; do
  if { [ -e "$path" ] || [ -L "$path" ]; } && ! grep -qxF "$path" "$work/before"; then left+=("$path"); fi
done < "$work/paths"
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
named_vantoro | diff "$work/named-before" - >&2 || fail "the purge left the files above (>) or took others (<)"
echo "install_test: vantoro $version installed, started from /usr/bin/vantoro and purged without a trace"
