#!/usr/bin/env bash
# soak-expert.sh [GAMES] [SEED]: Red, a human, against the Expert on the flat 5 x 5 board in the real window, with
# clicks, "Undo", "Redo", "Hint" and tab changes while the expert searches its replies; GAMES (default 200) games
# under AddressSanitizer (build-asan, made by ./test.sh) and then under ThreadSanitizer (build-tsan, made here as
# scripts/tsan.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-200}
seed=${2:-$(date +%s)}
jobs=${KUVEK_JOBS:-$(nproc)}
[ -x build-asan/bin/window_monkey_tests ] || { echo "missing build-asan: run ./test.sh first" >&2; exit 1; }
display=(xvfb-run -a -s "-screen 0 1280x1024x24")
dri=$(find /usr/lib -path '*/dri/swrast_dri.so' -print -quit)

echo "expert under AddressSanitizer: $games games, seed $seed"
"${display[@]}" env KUVEK_EXPERT_GAMES="$games" KUVEK_EXPERT_SEED="$seed" LD_PRELOAD="$dri" \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-asan/bin/window_monkey_tests --gtest_filter='ExpertMonkey.*'

echo "expert under ThreadSanitizer: $games games, seed $seed"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVEK_TSAN=ON \
  -DKUVEK_TEST_ONLY="engine;window;view3d" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build build-tsan -j "$jobs" --target window_monkey_tests
norandom=()
if command -v setarch >/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi
"${display[@]}" env KUVEK_EXPERT_GAMES="$games" KUVEK_EXPERT_SEED="$seed" \
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$PWD/tests/tsan.supp" \
  "${norandom[@]}" build-tsan/bin/window_monkey_tests --gtest_filter='ExpertMonkey.*'
echo "Expert soak passed."
