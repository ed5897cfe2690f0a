#!/bin/sh
# Runs the standalone app on a JACK server of its own (dummy backend, 48 kHz) under its own
# Xvfb, with a private home whose settings file chooses the JACK device, then the test
# program that drives it. Every process started here is stopped by its id on the way out.
# Usage: run-jack-test.sh JACKD JACK_WAIT XVFB XPROP WITH_WM_ATOMS APP SETTINGS_WRITER TEST_PROGRAM
set -eu
jackd=$1 jackwait=$2 xvfb=$3 xprop=$4 wmatoms=$5 app=$6 writer=$7 test=$8

. "$(dirname "$0")/jack-server.sh"

start_app_session lumerant-test "$jackd" "$jackwait" "$xvfb" "$writer"

"$wmatoms" "$xprop" "$app" > "$work/app.log" 2>&1 &
apppid=$!

run_test "$test" "$work/jackd.log" "$work/app.log"
