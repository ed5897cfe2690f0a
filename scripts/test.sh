#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh" --tests
source "$here/env.sh"

# Each stage prints how long it took, so the cost of each build tree stays visible in CI.
stage() { echo "== $1: $((SECONDS - stage_start)) s"; stage_start=$SECONDS; }
stage_start=$SECONDS

build="$LUMERANT_ROOT/build"
lumerant_build "$build" -DLUMERANT_BUILD_TESTS=ON -DLUMERANT_BUILD_BENCHMARKS=ON
stage "release build"
ctest --test-dir "$build" --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 600
stage "release tests"

# Fuzzing the readers of untrusted input (host state, preset text) in a second tree built
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer; each fuzzer runs for a bounded
# time, and a crash, leak, hang or sanitizer report fails the run. The unit tests and the
# validation suite (which needs the plug-in bundles and the host kit built in this tree too)
# run there as well.
sanitize="$LUMERANT_ROOT/build-sanitize"
cmake -S "$LUMERANT_ROOT" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMERANT_SANITIZE=address,undefined -DLUMERANT_FUZZ=ON -DLUMERANT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitize" --parallel "$LUMERANT_JOBS" --target lumerant_fuzz_state lumerant_fuzz_preset lumerant_tests
stage "address and undefined-behaviour sanitizer build"
ctest --test-dir "$sanitize" -L fuzz --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 600
# The unit tests again, under the sanitizers.
ctest --test-dir "$sanitize" -L unit --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 900
stage "address and undefined-behaviour sanitizer fuzzing and unit tests"
if [[ "${LUMERANT_SANITIZE_HOSTED:-1}" == 1 ]]; then
  cmake --build "$sanitize" --parallel "$LUMERANT_JOBS" --target lumerant_validation
  stage "address and undefined-behaviour sanitizer bundles and validation suite build"
  ctest --test-dir "$sanitize" -L validation --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 900
  stage "address and undefined-behaviour sanitizer validation suite"
fi

# Parameters and state from the message thread while the audio thread processes, under
# ThreadSanitizer in a third tree: the processor driven directly by a small test program
# (label threads). The hosted version needs the bundles built with ThreadSanitizer as well;
# LUMERANT_TSAN_HOSTED=1 adds it (label threads-hosted).
threads="$LUMERANT_ROOT/build-thread"
cmake -S "$LUMERANT_ROOT" -B "$threads" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMERANT_SANITIZE=thread -DLUMERANT_BUILD_BENCHMARKS=OFF >/dev/null
thread_targets=(lumerant_thread_tests)
thread_labels='^threads$'
if [[ "${LUMERANT_TSAN_HOSTED:-0}" == 1 ]]; then
  thread_targets+=(lumerant_validation)
  thread_labels='^threads'
fi
cmake --build "$threads" --parallel "$LUMERANT_JOBS" --target "${thread_targets[@]}"
stage "thread sanitizer build"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  ctest --test-dir "$threads" -L "$thread_labels" --output-on-failure --parallel "$LUMERANT_JOBS" --timeout 900
stage "thread sanitizer tests"
