#!/usr/bin/env bash
# Runs a command on a headless GNOME compositor of its own (Wayland only, no
# GPU) inside a private session bus and system bus, with PipeWire for screen
# casts and a throw-away HOME. The command sees WAYLAND_DISPLAY and a GNOME
# Wayland session; everything started here ends with it.
#   in_gnome_session.sh [--shell] COMMAND...
# The compositor is plain mutter, or with --shell the whole GNOME Shell, with
# the extension in VANTORO_SHELL_EXTENSION (a folder named by its uuid)
# installed and enabled, and the overview it starts in closed. With
# VANTORO_SHELL_EXTENSION_STATE=disabled it is installed but off; with
# VANTORO_SHELL_EXTENSION empty the Shell runs without it.
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../support/throwaway_home.sh"
  dbus-run-session -- bash "$0" --inside "$@" 2> >(grep -v "Failed to set fd limit" >&2)
  exit $?
fi
shift
compositor=mutter
if [ "${1:-}" = "--shell" ]; then
  compositor=gnome-shell
  shift
fi
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/system_bus" >/dev/null 2>&1 &
pids+=($!)
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system_bus"
pipewire >/dev/null 2>&1 &
pids+=($!)
wireplumber >/dev/null 2>&1 &
pids+=($!)
export WAYLAND_DISPLAY=vantoro-wayland XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
if [ "$compositor" = gnome-shell ] && [ -n "${VANTORO_SHELL_EXTENSION:-}" ]; then
  uuid=$(basename "$VANTORO_SHELL_EXTENSION")
  mkdir -p "$XDG_DATA_HOME/gnome-shell/extensions"
  ln -s "$VANTORO_SHELL_EXTENSION" "$XDG_DATA_HOME/gnome-shell/extensions/$uuid"
  gsettings set org.gnome.shell disable-user-extensions false
  if [ "${VANTORO_SHELL_EXTENSION_STATE:-enabled}" = enabled ]; then
    gsettings set org.gnome.shell enabled-extensions "['$uuid']"
  fi
fi
shell_ready() {
  [ "$compositor" = mutter ] && return 0
  timeout 2 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive "<false>" >/dev/null 2>&1
}
ready() {
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] \
    && timeout 2 gdbus introspect --session --dest org.gnome.Mutter.RemoteDesktop --object-path /org/gnome/Mutter/RemoteDesktop >/dev/null 2>&1 \
    && timeout 2 gdbus introspect --session --dest org.gnome.Mutter.ScreenCast --object-path /org/gnome/Mutter/ScreenCast >/dev/null 2>&1 \
    && shell_ready
}
# GNOME Shell 43 now and then deadlocks as it starts (a process it forks
# hangs, and the Shell waits on it): one that is not ready in 15 s is
# replaced, twice at most.
for attempt in 1 2 3; do
  "$compositor" --headless --wayland --no-x11 --virtual-monitor 1920x1080 --wayland-display "$WAYLAND_DISPLAY" \
    >"$XDG_RUNTIME_DIR/compositor.log" 2>&1 &
  shell=$!
  pids+=($shell)
  deadline=$((SECONDS + 15))
  while [ $SECONDS -lt $deadline ]; do
    if ready; then
      "$@"
      exit $?
    fi
    sleep 0.1
  done
  echo "in_gnome_session.sh: $compositor was not ready in 15 s (attempt $attempt)" >&2
  pkill -KILL -P "$shell" 2>/dev/null || true
  kill -KILL "$shell" 2>/dev/null || true
  wait "$shell" 2>/dev/null || true
  rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY.lock"
done
echo "in_gnome_session.sh: $compositor did not start" >&2
cat "$XDG_RUNTIME_DIR/compositor.log" >&2
exit 1
