#!/usr/bin/env bash
# The expert's worst move against its promise, 1.3 times the budget and 5 ms, over budgets and thread counts:
# whole games of the expert against level 1 (whose moves take no time). Run it on a quiet machine and beside
# a loaded one (e.g. a build). Usage: scripts/expert-time.sh [kuvek-cli] [size]
set -euo pipefail
cli=${1:-build/bin/kuvek-cli}
size=${2:-9x9}
status=0
for threads in 1 4 16 64; do
  for budget in 10 30 100 200; do
    worst=$("$cli" match --size "$size" --players c6,c1 --games 1 --seed 5 --threads "$threads" --move-time "$budget" |
      sed -n 's/.*worst move \([0-9.]*\) ms.*/\1/p')
    limit=$(awk -v b="$budget" 'BEGIN { print 1.3 * b + 5 }')
    verdict=$(awk -v w="$worst" -v l="$limit" 'BEGIN { print (w <= l) ? "ok" : "OVER" }')
    [ "$verdict" = ok ] || status=1
    printf '%2d threads, %3d ms: worst %7.2f ms (limit %5.1f) %s\n' "$threads" "$budget" "$worst" "$limit" "$verdict"
  done
done
exit $status
