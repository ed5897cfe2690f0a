#!/usr/bin/env bash
# Installs the packages building and running need, builds Release and installs the plug-in
# for the current user:
#   VST3 -> ~/.vst3, LV2 (with the control-port plug-in) -> ~/.lv2, standalone app and lumerant-render -> ~/.local/bin,
#   the renderer's man page -> ~/.local/share/man/man1
# then renders the built-in demo through the default settings into build/demo.wav.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/env.sh"

# Only what a user runs: the plug-in formats and lumerant-render, without the tests and
# benchmarks (scripts/test.sh builds those, in the same folder).
build="$LUMERANT_ROOT/build"
lumerant_build "$build" -DLUMERANT_BUILD_TESTS=OFF -DLUMERANT_BUILD_BENCHMARKS=OFF -- \
  --target LumerantDelay_VST3 LumerantDelay_LV2 lumerant_lv2_controls LumerantDelay_Standalone lumerant_render

artefacts="$build/LumerantDelay_artefacts/Release"
renderer="$build/tools/render/lumerant-render"
mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$HOME/.local/bin"
rm -rf "$HOME/.vst3/lumerantDelay.vst3" "$HOME/.lv2/lumerantDelay.lv2"
cp -R "$artefacts/VST3/lumerantDelay.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/lumerantDelay.lv2" "$HOME/.lv2/"
install -m 755 "$artefacts/Standalone/lumerantDelay" "$HOME/.local/bin/lumerantDelay"
install -m 755 "$renderer" "$HOME/.local/bin/lumerant-render"
install -D -m 644 "$LUMERANT_ROOT/tools/render/lumerant-render.1" "$HOME/.local/share/man/man1/lumerant-render.1"

echo "Installed VST3:       $HOME/.vst3/lumerantDelay.vst3"
echo "Installed LV2:        $HOME/.lv2/lumerantDelay.lv2"
echo "Installed standalone: $HOME/.local/bin/lumerantDelay"
echo "Installed renderer:   $HOME/.local/bin/lumerant-render"

# Hear the effect straight away: the demo phrase through the default settings.
demo="$build/demo.wav"
"$renderer" --quiet --demo "$demo"
echo "Rendered the demo:    $demo"

source "$here/path-hint.sh"
lumerant_path_hint "$HOME/.local/bin"
