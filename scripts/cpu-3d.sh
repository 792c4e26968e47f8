#!/usr/bin/env bash
# The processor time of the game while an 11 x 9 board waits for a human on "3D Kuvek" (comets, stars
# and the pulse going), on a virtual display with Mesa's software renderer: the user and system time of
# the process over a stretch of wall-clock time, as a share of one core.
#   scripts/cpu-3d.sh [SECONDS]        (default 20; KUVEK_BIN names another build of the game)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
bin=${KUVEK_BIN:-build/bin/kuvek}
[ -x "$bin" ] || { echo "cpu-3d: no $bin (build the game first)" >&2; exit 1; }
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
# "autorun" starts the game on the tab by itself; player 1, a human, moves first, so the board waits.
cat >"$store/kuvek.ini" <<'INI'
[settings]
ini=1
autostart=1
horzsize=11
vertsize=9
defaultfield=1
delay=0
[3d]
stars=1
comets=1
textures=1
blending=1
[players]
player1type=hum
player2type=comp
player3type=none
player4type=none
INI
XDG_CONFIG_HOME="$store" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c '
    "$1" --tab 4 >/dev/null 2>&1 &
    pid=$!
    ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
    # The fly-in of the field and the first frames are over by then.
    sleep 4
    start=$(ticks)
    sleep "$2"
    end=$(ticks)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t=$((end - start)) -v hz="$(getconf CLK_TCK)" -v s="$2" \
      "BEGIN { printf \"3D Kuvek, 11 x 9 waiting for a human: %.0f%% of a core over %d s\\n\", 100 * t / hz / s, s }"
  ' _ "$bin" "$seconds"
