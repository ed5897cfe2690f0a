#!/bin/sh
# Runs a program on a bare X server after creating the atoms a window manager would have
# created. JUCE 7 looks these up without creating them and then sets window properties with
# the missing (zero) atom, which the server answers with a fatal BadAtom.
# Setting a property on the root window creates its atom; the server must run with
# -noreset, or it forgets the atoms when xprop disconnects as the last client.
# Usage: with-wm-atoms.sh XPROP PROGRAM [ARGS...]
set -eu
xprop=$1
shift
for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
            _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN _NET_WM_PID; do
    "$xprop" -root -f "$atom" 8s -set "$atom" x
done
exec "$@"
