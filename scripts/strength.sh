#!/usr/bin/env bash
# strength.sh [GOAL...]: the expert's strength table, the figures the README gives. Each goal is one kuvek-cli
# match at 1 s a move with --swap and fair openings of 4 moves (each game, then the totals; the last line is the
# score, the first slot's share first); GOAL picks some of them (default all):
#   5x5 6x6    the expert against level 5, 40 games (goal: >= 95%)
#   7x7 11x9   the same on 7x7 and 11x9 (goal: >= 97%)
#   3p         the expert and two level-5 slots on 7x7, 42 games (goal: >= 75%; 33% is even)
#   4p         the expert and three level-5 slots on 9x9, 40 games (goal: >= 70%; 25% is even)
#   threads    the expert on four threads against the expert on one on 7x7, 40 games (goal: >= 65%); the line
#              "average move by slot" shows the time each used
# KUVEK_THREADS (default 1) is every computer's thread count but in "threads", KUVEK_SEED (default 1) the seed.
# Run ./test.sh or build kuvek-cli first. Each goal takes from 15 minutes (5x5) to hours (11x9) on one core:
# run several at once, in the background.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${KUVEK_CLI:-build/bin/kuvek-cli}
[ -x "$cli" ] || { echo "missing $cli: build kuvek-cli first" >&2; exit 1; }
threads=${KUVEK_THREADS:-1}
seed=${KUVEK_SEED:-1}
goals=("$@")
[ ${#goals[@]} -gt 0 ] || goals=(5x5 6x6 7x7 11x9 3p 4p threads)
common=(--swap --openings 4 --move-time 1000 --seed "$seed")
for goal in "${goals[@]}"; do
  case $goal in
    5x5 | 6x6 | 7x7 | 11x9) args=(--size "$goal" --players c6,c5 --games 40 --threads "$threads") ;;
    3p) args=(--size 7x7 --players c6,c5,c5 --games 42 --threads "$threads") ;;
    4p) args=(--size 9x9 --players c6,c5,c5,c5 --games 40 --threads "$threads") ;;
    threads) args=(--size 7x7 --players c6,c6 --games 40 --threads 4,1) ;;
    *) echo "unknown goal $goal (5x5, 6x6, 7x7, 11x9, 3p, 4p, threads)" >&2; exit 2 ;;
  esac
  echo "== $goal: kuvek-cli match ${args[*]} ${common[*]} ($(nproc) cores here)"
  "$cli" match "${args[@]}" "${common[@]}"
done
