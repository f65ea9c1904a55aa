#!/usr/bin/env bash
# Runs a command inside its own session bus with the accessibility bus started,
# and a throw-away HOME, so the person's settings (accessibility switches in
# GSettings among them) are never touched. DISPLAY is unset while the bus starts:
# its launcher would otherwise mark that display's root window as belonging to
# this short-lived bus. The test starts its own X server.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
       XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
dbus-run-session -- bash -c 'dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' \
  session "$@"
