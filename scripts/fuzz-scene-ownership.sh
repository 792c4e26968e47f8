#!/usr/bin/env bash
# A long run of the scene ownership fuzzer (the test suite runs a short one): RUNS inputs,
# leak checks off for speed. Needs the fuzz build: see test.sh. Crash inputs are written to
# build-fuzz/ownership-soak/; save a reproducer into tests/fuzz/corpus/scene_ownership/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300000}
work=build-fuzz/ownership-soak
rm -rf "$work" && mkdir -p "$work/corpus"
cp tests/fuzz/corpus/scene_ownership/* "$work/corpus/"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 build-fuzz/bin/scene_ownership_fuzz \
  -runs="$runs" -detect_leaks=0 -artifact_prefix="$work/" "$work/corpus"
