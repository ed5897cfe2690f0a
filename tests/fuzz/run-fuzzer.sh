#!/usr/bin/env bash
# Runs one fuzzer for a bounded time: run-fuzzer.sh <fuzzer> <seed folder> <work folder> <seconds>
# New inputs go to a corpus in the work folder, never into the seeds. Any crash, leak, hang,
# memory blow-up or sanitizer report ends the run with a non-zero status.
set -euo pipefail
fuzzer="$1"; seeds="$2"; work="$3"; seconds="$4"
mkdir -p "$work/corpus" "$work/artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# A fixed seed: every run of the test command tries the same inputs in the same order, so a
# finding is reproducible and the run is not green or red by chance. LUMERANT_FUZZ_SEED=0 lets
# libFuzzer pick a new seed, for longer exploratory runs.
exec "$fuzzer" -seed="${LUMERANT_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
