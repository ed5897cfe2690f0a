#!/bin/sh
# Runs the control-port plug-in in jalv (console) on a JACK server of its own (dummy
# backend, 48 kHz, 256-frame periods), then the test program that drives it. Every process
# started here is stopped by its id on the way out, killed when it does not end in time.
# Usage: run-jalv-test.sh JACKD JACK_WAIT JALV LV2_FOLDER PLUGIN_URI TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 jalv=$3 lv2folder=$4 uri=$5 test=$6

. "$(dirname "$0")/../jack/jack-server.sh"

work=$(mktemp -d)
jackpid="" jalvpid=""

stop() {
    # jalv first: it is a client of the server.
    { exec 3>&-; } 2>/dev/null || true
    end_process "$jalvpid"
    end_process "$jackpid"
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

export HOME="$work/home"
mkdir -p "$HOME"
# One fixed name of its own: JACK keeps a machine-wide table of a few server names, and a
# server that dies without unregistering leaves its entry until a server of that name starts.
export JACK_DEFAULT_SERVER="lumerant-jalv-test"
start_jack_server "$jackd" "$jackwait" 256 "$work/jackd.log"

# jalv's console reads commands from its standard input and quits at its end: a pipe that
# this script holds open keeps it running.
mkfifo "$work/commands"
LV2_PATH="$lv2folder" "$jalv" -x -n lumerant-jalv \
    -c delay_time=0 -c delay_multiplier=0 -c delay_type=0 -c feedback=0 -c mix_amount=50 -c pan_lfo_amount=0 \
    "$uri" < "$work/commands" > "$work/jalv.log" 2>&1 &
jalvpid=$!
exec 3> "$work/commands"

run_test "$test" "$work/jackd.log" "$work/jalv.log"
