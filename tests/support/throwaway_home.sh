# Sourced by the scripts that run a test in a session of its own: a throw-away
# HOME and XDG folders, removed when the script exits, so that no test touches
# the person's settings, keyring or accessibility switches, and no display of
# theirs. The test sees the folder as VANTORO_TEST_HOME.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
       XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" VANTORO_TEST_HOME="$home"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
