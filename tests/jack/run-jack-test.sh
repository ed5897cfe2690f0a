#!/bin/sh
# Runs the standalone app on a JACK server of its own (dummy backend, 48 kHz) under its own
# Xvfb, with a private home whose settings file chooses the JACK device, then the test
# program that drives it. Every process started here is stopped by its id on the way out.
# Usage: run-jack-test.sh JACKD JACK_WAIT XVFB XPROP WITH_WM_ATOMS APP SETTINGS_WRITER TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 xvfb=$3 xprop=$4 wmatoms=$5 app=$6 writer=$7 test=$8

. "$(dirname "$0")/jack-server.sh"

work=$(mktemp -d)
jackpid="" xvfbpid="" apppid=""

stop() {
    # The app first: it is a client of both servers.
    end_process "$apppid"
    end_process "$xvfbpid"
    end_process "$jackpid"
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# One fixed server name: JACK keeps a machine-wide table of a few server names, and a server
# that dies without unregistering leaves its entry behind until a server of that name starts.
export JACK_DEFAULT_SERVER="lumerant-test"
mkdir -p "$XDG_CONFIG_HOME"
"$writer" "$XDG_CONFIG_HOME/lumerantDelay.settings"

# The app opens its saved device once, at start: the server must be up by then.
start_jack_server "$jackd" "$jackwait" 1024 "$work/jackd.log"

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

run_test "$test" "$work/jackd.log" "$work/app.log"
