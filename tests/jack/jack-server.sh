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
    # jack_wait reports each failed attempt of its own before the server is up.
    "$2" -s "$JACK_DEFAULT_SERVER" -w -t 60 > /dev/null 2>&1 || { echo "the JACK server did not start"; cat "$4"; return 1; }
}

# start_private_xvfb XVFB WORK: an Xvfb of its own on a display number it picks itself
# (-displayfd), so that display tests running at the same time can never hand the app
# someone else's screen; sets xvfbpid and exports DISPLAY.
start_private_xvfb() {
    : > "$2/display"
    "$1" -displayfd 5 -screen 0 1280x1024x24 -noreset -nolisten tcp 5> "$2/display" > "$2/xvfb.log" 2>&1 &
    xvfbpid=$!
    tries=0
    until [ -s "$2/display" ] && grep -q '^[0-9][0-9]*$' "$2/display"; do
        kill -0 "$xvfbpid" 2>/dev/null || { echo "Xvfb did not start"; cat "$2/xvfb.log"; return 1; }
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || { echo "Xvfb gave no display number"; return 1; }
        sleep 0.1
    done
    export DISPLAY=":$(cat "$2/display")"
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

# start_app_session SERVER_NAME JACKD JACK_WAIT XVFB SETTINGS_WRITER: for a test of the app.
# A scratch folder ($work) with a private home whose settings file the writer fills, a JACK
# server named SERVER_NAME (one fixed name per test: JACK keeps a machine-wide table of a few
# server names, and a server that dies without unregistering leaves its entry behind until a
# server of that name starts) and an Xvfb. On exit every process started here (apppid,
# xvfbpid, jackpid) is stopped by its id, the app first (a client of both), and the folder
# removed.
start_app_session() {
    work=$(mktemp -d)
    jackpid="" xvfbpid="" apppid=""
    trap stop_app_session EXIT
    trap 'exit 1' INT TERM

    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" JACK_DEFAULT_SERVER="$1"
    mkdir -p "$XDG_CONFIG_HOME"
    "$5" "$XDG_CONFIG_HOME/lumerantDelay.settings"

    # The app opens its saved device once, at start: the server must be up by then.
    start_jack_server "$2" "$3" 1024 "$work/jackd.log"
    start_private_xvfb "$4" "$work"
}

stop_app_session() {
    end_process "$apppid"
    end_process "$xvfbpid"
    end_process "$jackpid"
    rm -rf "$work"
}
