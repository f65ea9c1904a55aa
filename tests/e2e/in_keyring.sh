#!/usr/bin/env bash
# Runs a command inside its own session bus with an unlocked gnome-keyring and
# a throw-away HOME, so the person's keyring and settings are never touched.
# The command sees the throw-away HOME as VANTORO_TEST_HOME.
set -euo pipefail
# No display: an unlock prompt must fail or time out, never wait on a person.
source "$(dirname "$0")/../support/throwaway_home.sh"
# The password must not be empty, or the daemon asks for one.
dbus-run-session -- bash -c 'printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' \
  keyring "$@" 2> >(grep -v "Failed to set fd limit" >&2)
