#!/bin/sh
# Runs a program on a bare X server as on a desktop scaled to SCALE times (GNOME at 200 %):
# an XSETTINGS daemon gives Gdk/WindowScalingFactor SCALE, and the root window gets the work
# area a window manager would set, as JUCE 7 reads the scale only where it finds one. The
# server must run with -noreset, or it forgets the property when xprop disconnects.
# Usage: with-xsettings.sh XPROP XWININFO XSETTINGSD SCALE PROGRAM [ARGS...]
set -eu
xprop=$1 xwininfo=$2 xsettingsd=$3 scale=$4
shift 4
dir=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT

width=$("$xwininfo" -root | sed -n 's/^ *Width: *//p')
height=$("$xwininfo" -root | sed -n 's/^ *Height: *//p')
"$xprop" -root -f _NET_WORKAREA 32cccc -set _NET_WORKAREA "0, 0, $width, $height"

printf 'Gdk/WindowScalingFactor %s\n' "$scale" > "$dir/settings"
"$xsettingsd" -c "$dir/settings" 2> "$dir/log" &
pid=$!
for i in $(seq 1 100); do
    grep -q "Took ownership" "$dir/log" && break
    sleep 0.1
done
grep -q "Took ownership" "$dir/log" || { cat "$dir/log"; echo "xsettingsd did not start"; exit 1; }

"$@"
