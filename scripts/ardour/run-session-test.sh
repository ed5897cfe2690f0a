#!/usr/bin/env bash
# Lumerant Delay in a real DAW: Ardour 7 run headless (ardour7-lua, Dummy backend).
#
#   bash scripts/ardour/run-session-test.sh VST3_BUNDLE LV2_BUNDLE [WORK_DIR]
#
# For each format (LV2, VST3) a 48 kHz session at 100 bpm gets a stereo track with an
# impulse, the plug-in inserted and delay_time set to "1/8" (pan_lfo_amount 0 for clean
# levels); it is saved, reopened (the values must be the same) and exported offline to
# 32-bit float, and the echoes must land where 100 bpm says.
#
# Everything Ardour writes (config, plug-in caches, sessions) goes to a temporary folder;
# the real home is never touched. Exit status 77 when Ardour is not installed (CTest skips).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
vst3_bundle="${1:?usage: run-session-test.sh VST3_BUNDLE LV2_BUNDLE [WORK_DIR]}"
lv2_bundle="${2:?usage: run-session-test.sh VST3_BUNDLE LV2_BUNDLE [WORK_DIR]}"
work="${3:-}"

if ! command -v ardour7-lua >/dev/null 2>&1 || ! command -v ardour7-export >/dev/null 2>&1; then
  echo "ardour-session: ardour7-lua not installed (Debian package ardour), skipping"
  exit 77
fi
ardour_lib=/usr/lib/ardour7
scanner="$ardour_lib/ardour-vst3-scanner"
[ -x "$scanner" ] || { echo "ardour-session: no $scanner" >&2; exit 1; }
for b in "$vst3_bundle" "$lv2_bundle"; do
  [ -d "$b" ] || { echo "ardour-session: no bundle $b" >&2; exit 1; }
done

if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/lumerant-ardour.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
else
  rm -rf "$work"
  mkdir -p "$work"
fi
work="$(cd "$work" && pwd)"

# Private folders for everything Ardour reads or writes about the user.
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/config"
export XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data"
# Headless: with DISPLAY unset the plug-in's JUCE falls back to :0, which may be another
# test's private Xvfb that goes away mid-export. A display no server uses keeps it off X.
export DISPLAY="${DISPLAY:-:65535}"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$work/lv2" "$work/vst3" "$work/sessions" "$work/out"

# Only our bundles: Ardour scans every LV2 plug-in on LV2_PATH when a session is created
# (half a minute with the system's plug-in packs) and adds VST3_PATH to its VST3 search.
ln -s "$(cd "$lv2_bundle" && pwd)" "$work/lv2/lumerantDelay.lv2"
ln -s "$(cd "$vst3_bundle" && pwd)" "$work/vst3/lumerantDelay.vst3"
export LV2_PATH="$work/lv2"
export VST3_PATH="$work/vst3"

# Ardour loads VST3 plug-ins only from its scan cache (in XDG_CACHE_HOME), which its
# helper fills; the path given here must be the one Ardour finds on VST3_PATH.
LD_LIBRARY_PATH="$ardour_lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  "$scanner" -q -f "$work/vst3/lumerantDelay.vst3"
ls "$XDG_CACHE_HOME"/ardour7/vst/*.v3i >/dev/null 2>&1 \
  || { echo "ardour-session: the VST3 scanner wrote no cache entry" >&2; exit 1; }

# Delay of "1/8" "x3" (default multiplier) "Straight" at 100 bpm and 48 kHz:
# (30 / 100) / (float(1/3)) * 48000 = 43199.9987 -> 43199 samples (35999 at 120 bpm).
bpm=100
expected_delay=43199

run_lua() {
  local log="$1"; shift
  if ! ardour7-lua "$here/lumerant_session.lua" "$@" >"$log" 2>&1 || ! grep -q "^lumerant-session: $1 passed" "$log"; then
    grep -v '^\s*$' "$log" >&2 || true
    echo "ardour-session: ardour7-lua $* failed" >&2
    return 1
  fi
  grep '^lumerant-session' "$log" || true
}

# One offline export: its exit status, or 124 when it is still running after a deadline far
# beyond its usual few seconds; the stacks of its threads then go beside its log.
export_once() {
  local out="$1" name="$2" log="$3"
  ardour7-export -b float -o "$out" "$work/sessions/$name" "$name" >"$log" 2>&1 &
  local pid=$! deadline=$((SECONDS + ${LUMERANT_ARDOUR_EXPORT_DEADLINE:-90}))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      if command -v gdb >/dev/null 2>&1; then
        gdb -batch -p "$pid" -ex "thread apply all bt" >"$log.stacks" 2>&1 || true
      fi
      kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 124
    fi
    sleep 0.2
  done
  wait "$pid"
}

start=$SECONDS
for kind in lv2 vst3; do
  name="lumerant-$kind"
  out="$work/out/$name.wav"
  run_lua "$work/$name-create.log" create "$work/sessions" "$name" "$kind" "$bpm"
  # offline export of the session range, master bus, 32-bit float WAV
  # Ardour 7.3's exporter itself sometimes dies from a heap error mid-export (seen with and
  # without our plug-in), and once under a loaded machine it never started exporting; a
  # second or third run of it is allowed, never a changed check.
  for attempt in 1 2 3; do
    status=0
    export_once "$out" "$name" "$work/$name-export.log" || status=$?
    if [ "$status" -eq 124 ]; then
      echo "ardour-session: ardour7-export hung (attempt $attempt); the stacks of its threads:" >&2
      cat "$work/$name-export.log.stacks" >&2 2>/dev/null || true
      continue
    fi
    [ "$status" -ge 128 ] || break
    echo "ardour-session: ardour7-export died from signal $((status - 128)) (attempt $attempt)" >&2
  done
  if [ "$status" -ne 0 ]; then
    grep -v '^\s*$' "$work/$name-export.log" >&2 || true
    echo "ardour-session: ardour7-export of the $kind session failed" >&2
    exit 1
  fi
  run_lua "$work/$name-verify.log" verify "$work/sessions" "$name" "$kind" "$out" "$expected_delay"
done
echo "ardour-session: LV2 and VST3 passed in $((SECONDS - start)) s"
