#!/usr/bin/env bash
# 200 Lines and 200 Blocks games of the greedy player through the 3D Lines presenter, with "New game" and swaps
# at random moments, in the ASan + UBSan build, so that a leak or a stale pointer fails it. The test suite runs
# the same soak with two games of each.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKUVEK_SANITIZE=ON >/dev/null
cmake --build build-asan --target lines3d_view_tests >/dev/null
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 KUVEK_SOAK_GAMES="${1:-200}" \
  exec build-asan/bin/lines3d_view_tests --gtest_filter='Lines3DSoak.*'
