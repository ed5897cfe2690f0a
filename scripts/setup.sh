#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the tools need.
# Safe to run again: apt-get skips what is already there. Runs as root, or
# through sudo otherwise.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache clang lld libclang-rt-14-dev pkg-config git
  # JUCE 7 from Debian and the libraries its modules link
  juce-modules-source libasound2-dev libcurl4-gnutls-dev libfreetype-dev libfontconfig1-dev
  libgl-dev libgtk-3-dev libjpeg-dev libpng-dev libx11-dev libxext-dev libxinerama-dev
  libxrandr-dev libxcursor-dev libxcomposite-dev libjack-jackd2-dev zlib1g-dev
  # JUCE's audio-format codecs: Debian's JUCE ships without its bundled copies
  libflac-dev libvorbis-dev libogg-dev
  # a strict XML parser that checks preset and state documents
  libexpat1-dev
  # LV2 hosting in tests and benchmarks
  lv2-dev liblilv-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fonts embedded into the editor
  fonts-open-sans
  # windows, hosts and peers used by the host-level tests and the peer benchmark
  xvfb xauth x11-utils python3 lilv-utils jalv calf-plugins lsp-plugins-lv2 mda-lv2
  # sound checks
  sox
  # a JACK server (dummy backend) and its command-line clients for the standalone app's test
  jackd2
  # a real DAW for the session test: Ardour (ships ardour7-lua, the Dummy backend and the VST3 scanner)
  ardour
)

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
