#!/usr/bin/env bash
# Runs a command inside its own session bus with the accessibility bus started,
# and a throw-away HOME, so the person's settings (accessibility switches in
# GSettings among them) are never touched. DISPLAY is unset while the bus starts:
# its launcher would otherwise mark that display's root window as belonging to
# this short-lived bus. The test starts its own X server.
set -euo pipefail
source "$(dirname "$0")/../support/throwaway_home.sh"
unset AT_SPI_BUS_ADDRESS
dbus-run-session -- bash -c 'dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' \
  session "$@"
