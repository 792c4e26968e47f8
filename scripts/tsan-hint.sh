#!/usr/bin/env bash
# tsan-hint.sh: the board hint searches on a thread of its own while the game goes on; its tests under
# ThreadSanitizer (build-tsan, window tests only). Qt's libraries are not instrumented, so the tests hand the
# result across with std::atomic only.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KUVEK_JOBS:-$(nproc)}
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVEK_TEST_ONLY=window \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j "$jobs" --target window_tests
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/window_tests --gtest_filter='HintSearch.*'
echo "ThreadSanitizer: the hint search passed."
