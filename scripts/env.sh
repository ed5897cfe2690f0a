# Shared settings for the build scripts (sourced, not run).
# ccache: one cache for every checkout and build folder on this machine. The base folder
# makes paths relative, so a second clone or worktree reuses the same compiled objects.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

LUMERANT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMERANT_JOBS="${LUMERANT_JOBS:-$(nproc)}"

# Configures and builds one build folder:
#   lumerant_build <folder> [cmake options...] [-- build options, e.g. --target a b]
lumerant_build() {
  local dir="$1"; shift
  local configure=()
  while [[ $# -gt 0 && "$1" != -- ]]; do configure+=("$1"); shift; done
  [[ $# -gt 0 ]] && shift
  cmake -S "$LUMERANT_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${configure[@]}" >/dev/null
  cmake --build "$dir" --parallel "$LUMERANT_JOBS" "$@"
}
