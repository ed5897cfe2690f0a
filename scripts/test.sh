#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/env.sh"

build="$LUMERANT_ROOT/build"
lumerant_build "$build"
ctest --test-dir "$build" --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 600

# Fuzzing the readers of untrusted input (host state, preset text) in a second tree built
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer. Only the shared library and the
# fuzzers are built there; each fuzzer runs for a bounded time, and a crash, leak, hang or
# sanitizer report fails the run.
sanitize="$LUMERANT_ROOT/build-sanitize"
cmake -S "$LUMERANT_ROOT" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMERANT_SANITIZE=address,undefined -DLUMERANT_FUZZ=ON -DLUMERANT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitize" --parallel "$LUMERANT_JOBS" --target lumerant_fuzz_state lumerant_fuzz_preset lumerant_tests
ctest --test-dir "$sanitize" -L fuzz --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 600
# The unit tests again, under the sanitizers.
ctest --test-dir "$sanitize" -L unit --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 900
