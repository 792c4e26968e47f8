#!/usr/bin/env bash
# run_fuzzer.sh FUZZER RUNS WORKDIR INPUT...
# Runs a libFuzzer target for a fixed number of inputs, starting from a fresh copy of the given
# inputs (folders or single files), so that a run never depends on an earlier one.
set -euo pipefail
fuzzer=$1 runs=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
for input in "$@"; do
  if [ -d "$input" ]; then
    find "$input" -maxdepth 1 -type f -exec cp -t "$work/corpus" {} +
  elif [ -f "$input" ]; then
    cp "$input" "$work/corpus/"
  elif [ "$(basename "$(dirname "$input")")" = corpus ]; then
    : # a saved-corpus folder that has no inputs yet
  else
    echo "missing fuzz input: $input" >&2
    exit 1
  fi
done
exec "$fuzzer" -runs="$runs" -seed=1 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
