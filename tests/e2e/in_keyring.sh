#!/usr/bin/env bash
# Runs a command inside its own session bus with an unlocked gnome-keyring and
# a throw-away HOME, so the person's keyring and settings are never touched.
# The command sees the throw-away HOME as VANTORO_TEST_HOME.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
       XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" VANTORO_TEST_HOME="$home"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No display: an unlock prompt must fail or time out, never wait on a person.
unset DISPLAY WAYLAND_DISPLAY
# The password must not be empty, or the daemon asks for one.
dbus-run-session -- bash -c 'printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' \
  keyring "$@" 2> >(grep -v "Failed to set fd limit" >&2)
