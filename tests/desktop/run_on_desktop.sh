#!/bin/sh
# Runs a command on a desktop of its own, as a pupil's would be: a virtual X
# server with a window manager (openbox) and the accessibility bus that a
# screen reader listens to, in scratch folders away from the user's.
#   run_on_desktop.sh COMMAND [ARGUMENT...]
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
unset DISPLAY WAYLAND_DISPLAY BROWSER DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CACHE_HOME="$scratch/home/.cache"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
# The tests share a module: no compiled copy of it left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
    dbus-update-activation-environment DISPLAY XAUTHORITY
    openbox >/dev/null 2>&1 &
    sleep 1
    exec "$@"' desktop "$@"
