#!/bin/sh
# Runs the app-signals test program on a JACK server of its own (dummy backend, 48 kHz) and
# an Xvfb of its own, with a private home whose settings file chooses the JACK device and a
# user's tempo of 96 bpm. The test program starts and signals the app itself. Afterwards
# the server must stop at once with nothing in its log about clients that vanished ("Broken
# pipe"): the app closed its JACK clients on every signal.
# Usage: run-app-signals-test.sh JACKD JACK_WAIT XVFB XPROP WITH_WM_ATOMS APP SETTINGS_WRITER XDOTOOL TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 xvfb=$3 xprop=$4 wmatoms=$5 app=$6 writer=$7 xdotool=$8 test=$9

. "$(dirname "$0")/jack-server.sh"

start_app_session lumerant-signals "$jackd" "$jackwait" "$xvfb" "$writer"
"$wmatoms" "$xprop" true

export LUMERANT_APP="$app" LUMERANT_XDOTOOL="$xdotool" LUMERANT_APP_LOG="$work/app.log"
status=0
run_test "$test" "$work/jackd.log" "$work/app.log" || status=$?

# The server's own stop: its log shows how the clients left.
started=$(date +%s%N)
kill "$jackpid"
tries=0
while kill -0 "$jackpid" 2>/dev/null && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
took=$((($(date +%s%N) - started) / 1000000))
end_process "$jackpid"
jackpid=""
echo "the JACK server stopped in $took ms"
if grep -q "Broken pipe" "$work/jackd.log"; then
    echo "the JACK server's log shows clients that vanished:"
    cat "$work/jackd.log"
    status=1
fi
if [ "$took" -gt 3000 ]; then
    echo "the JACK server took $took ms to stop"
    status=1
fi
exit "$status"
