#!/usr/bin/env bash
# Runs a window test program on an X server of its own (Xvfb, on a display it picks free) under
# the Openbox window manager, as on a desktop: with the xcb platform, not offscreen.
#   with-window-manager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

work=$(mktemp -d)
server=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# wait_for WHAT PID TEST...: waits up to 10 s for TEST to hold while PID runs.
wait_for() {
    local what=$1 pid=$2
    shift 2
    for _ in $(seq 100); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || { cat "$work/$what.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "$what did not start" >&2
    exit 1
}

# The server admits only who holds its cookie; it reads every cookie of its file, whatever display
# the entry names, and the clients look theirs up by display once it is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$work/server-auth" "$work/Xauthority"
xauth -q -f "$work/server-auth" add :0 . "$cookie"
# The server writes the display it took once it listens.
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$work/server-auth" -screen 0 1280x1024x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_for xvfb "$server" test -s "$work/display"
export DISPLAY=:$(head -n1 "$work/display")
export XAUTHORITY=$work/Xauthority
xauth -q add "$DISPLAY" . "$cookie"

# The window manager is ready once it runs its start-up command.
HOME=$work XDG_CONFIG_HOME=$work openbox --sm-disable --startup "touch $work/wm-ready" \
    >"$work/openbox.log" 2>&1 &
wm=$!
wait_for openbox "$wm" test -e "$work/wm-ready"

# The session bus library that Qt's X11 platform loads keeps a buffer to the end.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/window-manager.supp
QT_QPA_PLATFORM=xcb TALMO_TEST_WINDOW_MANAGER=1 "$@"
