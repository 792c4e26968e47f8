#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
# Without a display the game runs on a virtual one: autorun plays a computer game for a few
# seconds, a screenshot of the window is saved, the same for the "3D Lines" demo, and the script exits.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ ! -x build/bin/kuvek ]; then
  # No window yet: show the engine with a computer-against-computer match.
  exec build/bin/kuvek-cli match --size 7x7 --players c3,c2 --games 3
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/kuvek "$@"
fi
shot="$PWD/build/screenshot.png"
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/kuvek --autorun --screenshot "$shot" --after 6
shot3d="$PWD/build/screenshot-3d.png"
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/kuvek --tab 4 --autorun --screenshot "$shot3d" --after 8
shotlines="$PWD/build/screenshot-lines.png"
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/kuvek --tab 5 --autorun --screenshot "$shotlines" --after 12
echo "No display: the game ran on a virtual display; screenshots saved to $shot, $shot3d and $shotlines"
