#!/usr/bin/env bash
# Builds the engine's, the records', the network game's, the window's and the 3D view's tests with
# ThreadSanitizer into build-tsan/ and runs them under a virtual X display: the computer (and a game's
# analysis) thinks on a thread of its own, and every hand-over between it and the window (or the network
# host) must be free of data races. Run ./test.sh first (it installs what is needed).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KUVEK_JOBS:-$(nproc)}
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUVEK_TSAN=ON \
  -DKUVEK_TEST_ONLY="engine;records;net;window;view3d" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build build-tsan -j "$jobs"
# The libraries below the game (Qt, Mesa, Xlib, D-Bus, PulseAudio) are not built with the sanitizer:
# what they do among themselves is let pass (ignore_noninstrumented_modules, tests/tsan.supp names the
# rest); every access of the game's own code is checked.
# The heap figure reads the C library's allocator, which the sanitizer replaces (it reads 0 there), and
# the scene tool's demos are no test of the game's threads.
skip='TheTimerShowsTheHeapFigure|^sceneview_'
# A high address-space randomisation of the kernel leaves no room for the sanitizer's shadow memory.
norandom=()
if command -v setarch >/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi
# The real-window tests start a display, a window manager and xdotool from a process that already has threads; the
# children only exec, so the sanitizer may let them go on.
xvfb-run -a -s "-screen 0 1280x1024x24" env \
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 ignore_noninstrumented_modules=1 suppressions=$PWD/tests/tsan.supp" \
  "${norandom[@]}" ctest --test-dir build-tsan --output-on-failure -j "$jobs" -E "$skip"
echo "ThreadSanitizer: all tests passed."
