#!/bin/sh
# Runs the standalone app on a JACK server of its own (dummy backend, 48 kHz) under its own
# Xvfb, with a private home whose settings file chooses the JACK device, then the test
# program that drives it. Every process started here is stopped by its id on the way out.
# Usage: run-jack-test.sh JACKD JACK_WAIT XVFB_RUN XPROP WITH_WM_ATOMS APP SETTINGS_WRITER TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 xvfbrun=$3 xprop=$4 wmatoms=$5 app=$6 writer=$7 test=$8

work=$(mktemp -d)
jackpid="" xvfbpid=""

stop() {
    # The app first: it is a client of the server. xvfb-run takes its Xvfb down with it.
    if [ -s "$work/app.pid" ]; then
        kill "$(cat "$work/app.pid")" 2>/dev/null || true
    fi
    [ -z "$xvfbpid" ] || wait "$xvfbpid" 2>/dev/null || true
    [ -z "$jackpid" ] || { kill "$jackpid" 2>/dev/null || true; wait "$jackpid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export JACK_DEFAULT_SERVER="lumerant-test-$$"
export JACK_NO_AUDIO_RESERVATION=1
mkdir -p "$XDG_CONFIG_HOME"
"$writer" "$XDG_CONFIG_HOME/lumerantDelay.settings"

# Synchronous mode: on a loaded machine the server waits for every client instead of running
# the graph without a late one for a cycle, which would shift the app's delay line.
"$jackd" --no-realtime --sync -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 > "$work/jackd.log" 2>&1 &
jackpid=$!

# The app opens its saved device once, at start: the server must be up by then.
"$jackwait" -s "$JACK_DEFAULT_SERVER" -w -t 60 > /dev/null || { echo "the JACK server did not start"; cat "$work/jackd.log"; exit 1; }

"$xvfbrun" -a -s "-screen 0 1280x1024x24 -noreset" \
    sh -c 'echo $$ > "$1"; shift; exec "$@"' sh "$work/app.pid" "$wmatoms" "$xprop" "$app" > "$work/app.log" 2>&1 &
xvfbpid=$!

status=0
"$test" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- jackd"; cat "$work/jackd.log"
    echo "--- app"; cat "$work/app.log"
fi
exit "$status"
