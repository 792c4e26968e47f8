#!/usr/bin/env bash
# soak-3d-endings.sh [ENDINGS] [SEED]: games of two to four computers on small fields, played one after another by
# "autorun" on "3D Kuvek" with a seeded stream of draws and a scene clock the test moves; every ending must show
# its words (and, with a winner, its explosion) before the next game starts. ./test.sh runs six endings;
# this runs ENDINGS (default 300). Run ./test.sh first: it makes the build.
set -euo pipefail
cd "$(dirname "$0")/.."
endings=${1:-300}
seed=${2:-$(date +%s)}
bin=build/bin/view3d_window_tests
[ -x "$bin" ] || { echo "missing $bin: run ./test.sh first" >&2; exit 1; }
echo "3D endings: $endings, seed $seed (the same seed repeats the games)"
xvfb-run -a -s "-screen 0 1280x1024x24" env KUVEK_3D_ENDINGS="$endings" KUVEK_3D_ENDINGS_SEED="$seed" \
  "$bin" --gtest_filter='Endings3D.*'
echo "3D endings soak passed."
