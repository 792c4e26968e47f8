#!/usr/bin/env bash
# The 3D frame benchmark: builds and runs it, then compares each scene's frame with a bare replay of
# the same frames' GL calls, recorded with apitrace and replayed by eglretrace --benchmark on a
# virtual display. The replay's cost of one frame is taken between a short and a long recording,
# so that the set-up of the scene (textures, display lists) cancels out.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target frame3d_benchmark
bench=build/bin/frame3d_benchmark
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_min_time=0.5

short=100
long=400
replay() {
  xvfb-run -a -s "-screen 0 1280x1024x24" eglretrace --benchmark "$1" 2>/dev/null |
    sed -n 's/^Rendered .* in \([0-9.e+-]*\) secs.*/\1/p'
}
worst=0
for scene in stars board5x5 board11x9 comets20 lines81 logo; do
  ours=$("$bench" --frames "$long" --scene "$scene" | awk '{print $4}')
  for n in "$short" "$long"; do
    apitrace trace --api egl -o "$work/$scene-$n.trace" "$bench" --frames "$n" --scene "$scene" >/dev/null 2>&1
  done
  first=$(replay "$work/$scene-$short.trace")
  second=$(replay "$work/$scene-$long.trace")
  line=$(awk -v o="$ours" -v a="$first" -v b="$second" -v n=$((long - short)) -v name="$scene" 'BEGIN {
    bare = (b - a) * 1000 / n; if (bare <= 0) bare = 1e-6;
    printf "%-10s ours %.3f ms/frame, bare replay %.3f ms/frame: %.2f×\n", name, o, bare, o / bare }')
  echo "$line"
  ratio=$(echo "$line" | sed -n 's/.*: \([0-9.]*\)×$/\1/p')
  worst=$(awk -v w="$worst" -v r="$ratio" 'BEGIN { print (r > w ? r : w) }')
done
echo "3D frame over bare replay: worst ${worst}×"
