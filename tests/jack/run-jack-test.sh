#!/bin/sh
# Runs the standalone app on a JACK server of its own (dummy backend, 48 kHz) under its own
# Xvfb, with a private home whose settings file chooses the JACK device, then the test
# program that drives it. Every process started here is stopped by its id on the way out.
# Usage: run-jack-test.sh JACKD JACK_WAIT XVFB XPROP WITH_WM_ATOMS APP SETTINGS_WRITER TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 xvfb=$3 xprop=$4 wmatoms=$5 app=$6 writer=$7 test=$8

work=$(mktemp -d)
jackpid="" xvfbpid="" apppid=""

stop() {
    # The app first: it is a client of both servers.
    [ -z "$apppid" ] || { kill "$apppid" 2>/dev/null || true; wait "$apppid" 2>/dev/null || true; }
    [ -z "$xvfbpid" ] || { kill "$xvfbpid" 2>/dev/null || true; wait "$xvfbpid" 2>/dev/null || true; }
    [ -z "$jackpid" ] || { kill "$jackpid" 2>/dev/null || true; wait "$jackpid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# One fixed server name: JACK keeps a machine-wide table of a few server names, and a server
# that dies without unregistering leaves its entry behind until a server of that name starts.
export JACK_DEFAULT_SERVER="lumerant-test"
export JACK_NO_AUDIO_RESERVATION=1
mkdir -p "$XDG_CONFIG_HOME"
"$writer" "$XDG_CONFIG_HOME/lumerantDelay.settings"

# Synchronous mode: on a loaded machine the server waits for every client instead of running
# the graph without a late one for a cycle, which would shift the app's delay line.
"$jackd" --no-realtime --sync -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 > "$work/jackd.log" 2>&1 &
jackpid=$!

# The app opens its saved device once, at start: the server must be up by then.
"$jackwait" -s "$JACK_DEFAULT_SERVER" -w -t 60 > /dev/null || { echo "the JACK server did not start"; cat "$work/jackd.log"; exit 1; }

# An Xvfb of its own on a display number it picks itself (-displayfd), so that display tests
# running at the same time can never hand the app someone else's screen.
: > "$work/display"
"$xvfb" -displayfd 5 -screen 0 1280x1024x24 -noreset -nolisten tcp 5> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfbpid=$!
tries=0
until [ -s "$work/display" ] && grep -q '^[0-9][0-9]*$' "$work/display"; do
    kill -0 "$xvfbpid" 2>/dev/null || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || { echo "Xvfb gave no display number"; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

"$wmatoms" "$xprop" "$app" > "$work/app.log" 2>&1 &
apppid=$!

status=0
"$test" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- jackd"; cat "$work/jackd.log"
    echo "--- app"; cat "$work/app.log"
fi
exit "$status"
