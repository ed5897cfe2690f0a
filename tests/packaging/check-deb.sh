#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from the build folder, checked by
# lintian, unpacked into a scratch root and used from there (no installation needed).
#   check-deb.sh <source folder> <build folder> <scratch folder> <version> <lv2 metadata test> <bundle test>
set -euo pipefail
source_dir="$1" build="$2" scratch="$3" version="$4" lv2_test="$5" bundle_test="$6"

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
deb="$scratch/lumerant-delay_${version}_amd64.deb"

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; fail "cpack"; }
[[ -f "$deb" ]] || fail "no $deb: $(ls "$scratch")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == lumerant-delay ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version)"
[[ "$(field Architecture)" == amd64 ]] || fail "Architecture: $(field Architecture)"
# dpkg-shlibdeps: the C library and the libraries the binaries link, with versions.
depends="$(field Depends)"
for library in libc6 libstdc++6 libfreetype6 libsndfile1; do
  [[ "$depends" == *"$library (>="* ]] || fail "Depends lacks $library: $depends"
done

listing="$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
for path in \
  ./usr/lib/vst3/lumerantDelay.vst3/Contents/x86_64-linux/lumerantDelay.so \
  ./usr/lib/lv2/lumerantDelay.lv2/manifest.ttl \
  ./usr/lib/lv2/lumerantDelay.lv2/dsp.ttl \
  ./usr/lib/lv2/lumerantDelay.lv2/liblumerantDelay.so \
  ./usr/lib/lv2/lumerantDelay.lv2/lumerantDelay_controls.so \
  ./usr/lib/lv2/lumerantDelay.lv2/controls.ttl \
  ./usr/lib/lv2/lumerantDelay.lv2/controls-presets.ttl \
  ./usr/bin/lumerantDelay \
  ./usr/bin/lumerant-render \
  ./usr/share/man/man1/lumerantDelay.1.gz \
  ./usr/share/applications/lumerant-delay.desktop \
  ./usr/share/icons/hicolor/256x256/apps/lumerant-delay.png \
  ./usr/share/doc/lumerant-delay/copyright \
  ./usr/share/doc/lumerant-delay/changelog.gz; do
  grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done
grep -qxF ./usr/share/man/man1/lumerant-render.1.gz <<<"$listing" || fail "the package lacks the renderer's man page"

# Errors fail; warnings and notes are printed for the record.
lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"

root="$scratch/root"
dpkg -x "$deb" "$root"

if ldd "$root/usr/bin/lumerantDelay" "$root/usr/bin/lumerant-render" | grep -F "not found"; then
  fail "unresolved libraries"
fi

# The bundles from the scratch root, as hosts read and load them: LV2 through lilv with
# LV2_PATH on the unpacked folder, both formats through JUCE's hosting classes.
LUMERANT_TEST_LV2_BUNDLE="$root/usr/lib/lv2/lumerantDelay.lv2" "$lv2_test"
LUMERANT_TEST_VST3_BUNDLE="$root/usr/lib/vst3/lumerantDelay.vst3" \
LUMERANT_TEST_LV2_BUNDLE="$root/usr/lib/lv2/lumerantDelay.lv2" "$bundle_test"

# The packaged renderer plays its demo through the default settings.
HOME="$scratch/home" "$root/usr/bin/lumerant-render" --quiet --demo "$scratch/demo.wav"
[[ "$(head -c 4 "$scratch/demo.wav")" == RIFF ]] || fail "the demo is no WAV file"
[[ "$(stat -c %s "$scratch/demo.wav")" -gt 100000 ]] || fail "the demo is too short"
echo "package checked: $deb"
