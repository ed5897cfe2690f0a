#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/env.sh"

build="$LUMERANT_ROOT/build"
lumerant_build "$build"
ctest --test-dir "$build" --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 600
