#!/bin/sh
# Runs the control-port plug-in in jalv (console) on a JACK server of its own (dummy
# backend, 48 kHz, 256-frame periods), then the test program that drives it. Every process
# started here is stopped by its id on the way out, killed when it does not end in time.
# Usage: run-jalv-test.sh JACKD JACK_WAIT JALV LV2_FOLDER PLUGIN_URI TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 jalv=$3 lv2folder=$4 uri=$5 test=$6

work=$(mktemp -d)
jackpid="" jalvpid=""

# Asks a process to end, waits up to five seconds, then kills it.
end() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    tries=0
    while kill -0 "$1" 2>/dev/null && [ "$tries" -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

stop() {
    # jalv first: it is a client of the server.
    exec 3>&- 2>/dev/null || true
    end "$jalvpid"
    end "$jackpid"
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

export HOME="$work/home"
mkdir -p "$HOME"
# One fixed name of its own: JACK keeps a machine-wide table of a few server names, and a
# server that dies without unregistering leaves its entry until a server of that name starts.
export JACK_DEFAULT_SERVER="lumerant-jalv-test"
export JACK_NO_AUDIO_RESERVATION=1

if [ "$("$jackwait" -s "$JACK_DEFAULT_SERVER" -c 2>/dev/null)" = running ]; then
    echo "a JACK server named $JACK_DEFAULT_SERVER is already running (left over from an earlier run?)"
    exit 1
fi

# Synchronous mode: on a loaded machine the server waits for every client instead of running
# the graph without a late one for a cycle.
"$jackd" --no-realtime --sync -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
jackpid=$!
"$jackwait" -s "$JACK_DEFAULT_SERVER" -w -t 60 > /dev/null || { echo "the JACK server did not start"; cat "$work/jackd.log"; exit 1; }

# jalv's console reads commands from its standard input and quits at its end: a pipe that
# this script holds open keeps it running.
mkfifo "$work/commands"
LV2_PATH="$lv2folder" "$jalv" -x -n lumerant-jalv \
    -c delay_time=0 -c delay_multiplier=0 -c delay_type=0 -c feedback=0 -c mix_amount=50 -c pan_lfo_amount=0 \
    "$uri" < "$work/commands" > "$work/jalv.log" 2>&1 &
jalvpid=$!
exec 3> "$work/commands"

status=0
"$test" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- jackd"; cat "$work/jackd.log"
    echo "--- jalv"; cat "$work/jalv.log"
fi
exit "$status"
