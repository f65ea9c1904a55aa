#!/usr/bin/env bash
# The installed host's first start, as the application menu starts it, on an
# X server of its own; run inside tests/x11/in_session.sh (a fresh home and
# session bus). Passes when the menu's lookups find the package's desktop
# entry, program and icon, and the host writes its login entry for the
# installed path.
#
#   first_launch.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Only the package's own places: a copy under /usr/local (cmake --install)
# would otherwise win these lookups.
export PATH=/usr/bin:/bin XDG_DATA_DIRS=/usr/share XDG_CONFIG_DIRS=/etc/xdg
unset QT_QPA_PLATFORM VANTORO_PLATFORM

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "first_launch: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$HOME/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$HOME/display" ] && break; sleep 0.1; done
[ -s "$HOME/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$HOME/display")"

python3 "$here/menu_lookups.py"

# The entry's command, found on PATH as the menu finds it; the port is a free
# one, so that a host already running on this machine is left alone.
command=$(python3 -c 'from gi.repository import Gio; print(Gio.DesktopAppInfo.new("vantoro.desktop").get_executable())')
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$command" --port "$port" > "$HOME/host.log" 2>&1 &
host=$!
pids+=($host)

login_entry="$XDG_CONFIG_HOME/autostart/vantoro.desktop"
for _ in $(seq 200); do
  [ -s "$login_entry" ] && (exec 5<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  kill -0 "$host" 2>/dev/null || { cat "$HOME/host.log" >&2; fail "the installed host ended at its first start"; }
  sleep 0.1
done
[ -s "$login_entry" ] || { cat "$HOME/host.log" >&2; fail "no login entry at $login_entry"; }
(exec 5<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { cat "$HOME/host.log" >&2; fail "the host does not listen on $port"; }
grep -qx 'Exec="/usr/bin/vantoro"' "$login_entry" \
  || { cat "$login_entry" >&2; fail "the login entry does not start /usr/bin/vantoro"; }
echo "first_launch: the installed host started and wrote $(grep '^Exec=' "$login_entry")"
