#!/usr/bin/env bash
# strength.sh [GOAL...]: the expert's strength against level 5, the figures the README gives. Each goal is
# one kuvek-cli match (each game, then the totals; the last line is the score); GOAL picks some of them
# (default all):
#   7x7      two players on 7x7, 20 openings x 2 seats at 1 s a move (goal: expert >= 80%)
#   7x7fast  the same at 200 ms a move (goal >= 70%)
#   11x9     two players on 11x9, 20 openings x 2 seats at 1 s a move (goal >= 75%)
#   4p       the expert and three level-5 slots on 9x9, 40 games with --swap (goal >= 45%; 25% is even)
# KUVEK_THREADS (default 4) is every computer's thread count, KUVEK_SEED (default 1) the seed. Run ./test.sh
# or build kuvek-cli first. The runs take long: from 20 minutes to an hour each at 1 s a move.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${KUVEK_CLI:-build/bin/kuvek-cli}
[ -x "$cli" ] || { echo "missing $cli: build kuvek-cli first" >&2; exit 1; }
threads=${KUVEK_THREADS:-4}
seed=${KUVEK_SEED:-1}
goals=("$@")
[ ${#goals[@]} -gt 0 ] || goals=(7x7 7x7fast 11x9 4p)
for goal in "${goals[@]}"; do
  case $goal in
    7x7) args=(--size 7x7 --players c6,c5 --games 40 --swap --openings 4 --move-time 1000) ;;
    7x7fast) args=(--size 7x7 --players c6,c5 --games 40 --swap --openings 4 --move-time 200) ;;
    11x9) args=(--size 11x9 --players c6,c5 --games 40 --swap --openings 4 --move-time 1000) ;;
    4p) args=(--size 9x9 --players c6,c5,c5,c5 --games 40 --swap --openings 4 --move-time 1000) ;;
    *) echo "unknown goal $goal (7x7, 7x7fast, 11x9, 4p)" >&2; exit 2 ;;
  esac
  echo "== $goal: kuvek-cli match ${args[*]} --threads $threads --seed $seed ($(nproc) cores here)"
  "$cli" match "${args[@]}" --threads "$threads" --seed "$seed"
done
