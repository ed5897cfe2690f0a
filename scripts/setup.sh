#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run again: only missing packages
# are installed. Runs as root, or through sudo otherwise.
#   setup.sh           what building and running the plug-in, the app and lumerant-render need
#   setup.sh --tests   that and the test bench: test frameworks, sanitizer toolchain, hosts,
#                      peer plug-ins, a virtual display, packaging checks
set -euo pipefail

build_packages=(
  # toolchain (cmake brings cpack, build-essential dpkg-shlibdeps for the .deb)
  build-essential cmake ninja-build ccache pkg-config file
  # JUCE 7 from Debian and the libraries its modules link
  juce-modules-source libasound2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev
  libgl-dev libgtk-3-dev libjpeg-dev libpng-dev libx11-dev libxext-dev libxinerama-dev
  libxrandr-dev libxcursor-dev libxcomposite-dev libjack-jackd2-dev zlib1g-dev
  # JUCE's audio-format codecs: Debian's JUCE ships without its bundled copies
  libflac-dev libvorbis-dev libogg-dev
  # the renderer's audio files: WAV, RF64, W64, AIFF, FLAC, Ogg, Opus, MP3
  libsndfile1-dev
  # fonts embedded into the editor
  fonts-open-sans
)

test_packages=(
  # sanitizer trees and source control for the checks
  clang lld libclang-rt-14-dev git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # LV2 hosting and metadata checks in tests and benchmarks
  lv2-dev liblilv-dev
  # windows, hosts and peers used by the host-level tests and the peer benchmark
  xvfb xauth x11-utils python3 lilv-utils jalv calf-plugins lsp-plugins-lv2 mda-lv2
  # moves the pointer on Xvfb so the standalone app's screenshots show value bubbles
  xdotool
  # an XSETTINGS daemon on Xvfb: Gdk/WindowScalingFactor 2 for the standalone app at 200 %
  xsettingsd
  # sound checks
  sox
  # a host without the features JUCE's LV2 requires, for the control-port plug-in (its lv2
  # filter); about 11 MB with what it pulls in beyond the rest of this set
  ffmpeg
  # a JACK server (dummy backend) and its command-line clients for the standalone app's test
  jackd2
  # a real DAW for the session test: Ardour (ships ardour7-lua, the Dummy backend and the VST3 scanner)
  ardour
  # the Debian package check
  lintian
)

packages=("${build_packages[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
echo "setup: all packages present"
