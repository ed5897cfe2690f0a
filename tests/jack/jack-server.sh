# Shell functions for test scripts that run programs on a JACK server of their own
# (sourced, not run). The caller sets JACK_DEFAULT_SERVER and keeps the ids it starts.

# Asks a process of ours to end, waits up to five seconds, then kills it.
end_process() {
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

# start_jack_server JACKD JACK_WAIT PERIOD LOG: a dummy-backend server at 48 kHz named
# $JACK_DEFAULT_SERVER; sets jackpid. Synchronous mode: on a loaded machine the server
# waits for every client instead of running the graph without a late one for a cycle.
start_jack_server() {
    export JACK_NO_AUDIO_RESERVATION=1
    if [ "$("$2" -s "$JACK_DEFAULT_SERVER" -c 2>/dev/null)" = running ]; then
        echo "a JACK server named $JACK_DEFAULT_SERVER is already running (left over from an earlier run?)"
        return 1
    fi
    "$1" --no-realtime --sync -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p "$3" > "$4" 2>&1 &
    jackpid=$!
    "$2" -s "$JACK_DEFAULT_SERVER" -w -t 60 > /dev/null || { echo "the JACK server did not start"; cat "$4"; return 1; }
}

# run_test TEST LOG...: runs the test program; when it fails, prints the logs.
run_test() {
    program=$1
    shift
    status=0
    "$program" || status=$?
    if [ "$status" -ne 0 ]; then
        for log in "$@"; do
            echo "--- $(basename "$log" .log)"
            cat "$log"
        done
    fi
    return "$status"
}
