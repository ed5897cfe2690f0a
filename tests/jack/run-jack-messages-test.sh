#!/bin/sh
# libjack's messages go through the app: started where no JACK server runs, the app prints
# nothing while the user has not chosen JACK, and one line with the reason when the saved
# device is JACK; started without standard streams, it prints that line into /dev/null. Each run is on an Xvfb of its own with a private home, and is ended by
# SIGTERM once its window is up (exit status 0).
# Usage: run-jack-messages-test.sh XVFB XPROP WITH_WM_ATOMS XDOTOOL APP SETTINGS_WRITER
set -eu
xvfb=$1 xprop=$2 wmatoms=$3 xdotool=$4 app=$5 writer=$6

. "$(dirname "$0")/jack-server.sh"

work=$(mktemp -d)
xvfbpid="" apppid=""
stop() {
    end_process "$apppid"
    end_process "$xvfbpid"
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

# A server name nobody uses: libjack finds no server, and the app never starts one.
export JACK_DEFAULT_SERVER="lumerant-no-server"
start_private_xvfb "$xvfb" "$work"
"$wmatoms" "$xprop" true

# run_app HOME [closed]: runs the app until its window shows, ends it with SIGTERM; its output
# in $work/out. With "closed" it starts without standard input, output and error, and must
# have /dev/null in their place, not a file or socket of its own that would take what it prints.
run_app() {
    if [ "${2:-}" = closed ]; then
        : > "$work/out"
        HOME=$1 XDG_CONFIG_HOME=$1/.config "$app" <&- >&- 2>&- &
    else
        HOME=$1 XDG_CONFIG_HOME=$1/.config "$app" > "$work/out" 2>&1 &
    fi
    apppid=$!
    timeout 60 "$xdotool" search --sync --onlyvisible --name '^lumerantDelay$' > /dev/null || { echo "no window"; return 1; }
    sleep 1
    if [ "${2:-}" = closed ]; then
        for fd in 0 1 2; do
            [ "$(readlink "/proc/$apppid/fd/$fd")" = /dev/null ] || { echo "FAILED: its fd $fd is $(readlink "/proc/$apppid/fd/$fd")"; failed=1; }
        done
    fi
    kill -TERM "$apppid"
    status=0
    wait "$apppid" || status=$?
    apppid=""
    [ "$status" -eq 0 ] || { echo "exit status $status after SIGTERM"; cat "$work/out"; return 1; }
}

failed=0

mkdir -p "$work/fresh"
run_app "$work/fresh"
if [ -s "$work/out" ]; then
    echo "FAILED: a fresh start without JACK printed:"
    cat "$work/out"
    failed=1
fi

mkdir -p "$work/jack/.config"
"$writer" "$work/jack/.config/lumerantDelay.settings"
run_app "$work/jack"
lines=$(wc -l < "$work/out")
if [ "$lines" -ne 1 ] || ! grep -q '^lumerantDelay: JACK cannot be used: .' "$work/out"; then
    echo "FAILED: with JACK chosen and no server, expected one line with the reason, got $lines:"
    cat "$work/out"
    failed=1
else
    cat "$work/out"
fi

# JACK chosen (so that it prints its line) with the standard streams closed.
run_app "$work/jack" closed

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$failed"
