#!/usr/bin/env bash
# soak.sh [EVENTS] [GAMES]: the long runs that ./test.sh keeps short. The GUI monkey sends EVENTS
# (default 100,000) random inputs to the real window in the sanitizer build, and an autorun soak
# plays GAMES (default 1,000) games in the normal build, printing memory at its start and end.
# Run ./test.sh first: it makes both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-100000}
games=${2:-1000}
seed=${KUVEK_MONKEY_SEED:-$(date +%s)}
for bin in build-asan/bin/window_monkey_tests build/bin/window_monkey_tests; do
  [ -x "$bin" ] || { echo "missing $bin: run ./test.sh first" >&2; exit 1; }
done
dri=$(find /usr/lib -path '*/dri/swrast_dri.so' -print -quit)
display=(xvfb-run -a -s "-screen 0 1280x1024x24")

echo "monkey: $events events, seed $seed (KUVEK_MONKEY_SEED=$seed repeats this stream)"
"${display[@]}" env KUVEK_MONKEY_EVENTS="$events" KUVEK_MONKEY_SEED="$seed" LD_PRELOAD="$dri" \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-asan/bin/window_monkey_tests --gtest_filter='MonkeyTest.ASeededStream*'

echo "autorun soak: $games games"
"${display[@]}" env KUVEK_SOAK_GAMES="$games" \
  build/bin/window_monkey_tests --gtest_filter='MonkeyTest.Autorun*'
echo "Soak passed."
