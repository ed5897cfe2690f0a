#!/bin/sh
# Starts the standalone app on a private Xvfb at each of the three window sizes (set through
# the default-size file of a fresh home folder) and checks that its window appears, as wide
# as the editor at that size and at least as tall. The screen is kept from Xvfb's frame
# buffer file, cropped to the window: standalone-<scale>.png in the review folder. Where
# xdotool is installed, the pointer then rests on the pan knob, the cutoff knob and the mix
# fader at scales 0.666 and 1, and each value bubble is kept too (the fader's opens on the
# desktop): standalone-<scale>-<control>-bubble.png.
# Usage: standalone-on-xvfb.sh APP XWININFO PYTHON|none XWD_TO_PNG REVIEW_FOLDER
set -eu
app=$1 xwininfo=$2 python=$3 xwdtopng=$4 review=$5
mkdir -p "$review"

for size in "0.5 500 450" "0.666 666 599" "1 1000 900"; do
    set -- $size
    scale=$1 width=$2 height=$3
    home=$(mktemp -d)
    fb=$(mktemp -d)
    data="$home/.config/Application Support/quillmoor/lumerantDelay"
    mkdir -p "$data"
    printf %s "$scale" > "$data/.uidefault"

    HOME=$home XDG_CONFIG_HOME=$home/.config xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $fb" sh -c '
        app=$1 xwininfo=$2 width=$3 height=$4 result=$5
        "$app" >/dev/null 2>&1 &
        pid=$!
        found=""
        for i in $(seq 1 60); do
            sleep 0.5
            kill -0 "$pid" 2>/dev/null || { echo "the app exited early"; exit 1; }
            # Top-level windows: "0x... \"Name\": (...)  WxH+X+Y  +X+Y"; the frame adds a
            # border of a pixel or two around the editor and the app'"'"'s title bar above it.
            found=$("$xwininfo" -root -children | grep -i "lumerant" | head -n1 || true)
            [ -n "$found" ] || continue
            w=$(printf %s "$found" | sed -E "s/.* ([0-9]+)x([0-9]+)[+-].*/\1/")
            h=$(printf %s "$found" | sed -E "s/.* ([0-9]+)x([0-9]+)[+-].*/\2/")
            [ "$w" -ge "$width" ] && [ "$w" -le $((width + 8)) ] && [ "$h" -ge "$height" ] && break
            found=""
        done
        sleep 1 # let it paint
        printf %s "$found" | head -n1 > "$result"
        # Xvfb deletes its frame buffer file when it exits.
        cp "$(dirname "$result")/Xvfb_screen0" "$(dirname "$result")/screen.xwd"

        # The editor fills the bottom of the window, inside a border as wide on every side.
        if [ -n "$found" ] && [ "$width" != 500 ] && command -v xdotool >/dev/null; then
            set -- $(printf %s "$found" | sed -E "s/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\1 \2 \3 \4/")
            border=$((($1 - width) / 2))
            left=$(($3 + border)) top=$(($4 + $2 - border - height))
            # Control centres in design units times the scale (width / 1000).
            for knob in "pan 152 653" "cutoff 587 639" "mix 181 823"; do
                set -- $knob
                xdotool mousemove $((left + $2 * width / 1000)) $((top + $3 * width / 1000))
                sleep 0.8 # shown on hover, hidden again after 2 s
                cp "$(dirname "$result")/Xvfb_screen0" "$(dirname "$result")/screen-$1.xwd"
            done
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        [ -n "$found" ] || { echo "no window of width $width and height $height or more"; "$xwininfo" -root -children; exit 1; }
    ' sh "$app" "$xwininfo" "$width" "$height" "$fb/window.txt" || { rm -rf "$home" "$fb"; exit 1; }

    cat "$fb/window.txt"; echo
    geometry=$(sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\3 \4 \1 \2/' "$fb/window.txt")
    if [ "$python" != none ]; then
        "$python" "$xwdtopng" "$fb/screen.xwd" "$review/standalone-$scale.png" $geometry
        for knob in pan cutoff mix; do
            if [ -f "$fb/screen-$knob.xwd" ]; then
                "$python" "$xwdtopng" "$fb/screen-$knob.xwd" "$review/standalone-$scale-$knob-bubble.png" $geometry
            fi
        done
    fi
    rm -rf "$home" "$fb"
done
