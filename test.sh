#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the full build under a virtual X display, then all of it again under ASan + UBSan, then the
# libFuzzer targets (clang) for a fixed number of runs each.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# KUVEK_JOBS caps the build and test jobs where several builds share one machine.
jobs=${KUVEK_JOBS:-$(nproc)}
# Line tables are all a failing test's trace needs; full debug information costs a quarter of the
# build's time, and the builds are most of this script's time.
lines_only=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lines_only[@]}" >/dev/null
cmake --build build -j "$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j "$jobs"
# Checks that mostly wait on the game run while the sanitizer build compiles at the lowest priority:
# the real window played by xdotool, its board read back from screenshots (the long form by hand), and a
# hosted game across network namespaces with delay and a cut link (it skips itself where it cannot make them), and
# three real windows playing a network game on loopback.
played=build/played-checks.log
(
  if command -v xdotool >/dev/null && command -v xwd >/dev/null; then
    ./scripts/playthrough.sh short build
  fi
  ./scripts/net-namespaces.sh build
  if command -v xdotool >/dev/null && command -v xwd >/dev/null && command -v openbox >/dev/null; then
    ./scripts/net-windows.sh build 3
    ./scripts/net-windows.sh build 2 host-gone
  fi
) >"$played" 2>&1 &
playing=$!

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKUVEK_SANITIZE=ON "${lines_only[@]}" >/dev/null
if ! nice -n 19 cmake --build build-asan -j "$jobs"; then
  kill "$playing" 2>/dev/null || true
  exit 1
fi
status=0
wait "$playing" || status=$?
cat "$played"
[ "$status" -eq 0 ] || { echo "The played checks failed (above)." >&2; exit "$status"; }
# Mesa unloads its driver at exit, before the leak check: preloaded, the driver's frames keep their
# name, so that tests/lsan.supp applies to them.
dri=$(find /usr/lib -path '*/dri/swrast_dri.so' -print -quit)
xvfb-run -a -s "-screen 0 1280x1024x24" env LD_PRELOAD="$dri" LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVEK_FUZZ=ON "${lines_only[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
echo "All tests passed."
