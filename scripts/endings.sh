#!/usr/bin/env bash
# endings.sh [GAMES_PER_MATCH]: how seeded games end. Plays kuvek-cli match for every field size from 5x5 to 11x9
# and ten pairings of levels 1 to 6 (the expert at KUVEK_MOVE_TIME ms a move, default 20), GAMES_PER_MATCH games
# each (default 20: 1,000 games), and prints per match and in total the share of games ended by a position come
# round the third time and by the 1,500-turn rule (the goal: none by the 1,500 rule). KUVEK_THREADS (default 1)
# threads a computer, KUVEK_SEED (default 1) the first seed.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${KUVEK_CLI:-build/bin/kuvek-cli}
[ -x "$cli" ] || { echo "missing $cli: build kuvek-cli first" >&2; exit 1; }
games=${1:-20}
threads=${KUVEK_THREADS:-1}
seed=${KUVEK_SEED:-1}
movetime=${KUVEK_MOVE_TIME:-20}
total=0 repetition=0 stall=0
for size in 5x5 7x7 9x7 9x9 11x9; do
  for players in c1,c1 c2,c1 c3,c2 c4,c3 c5,c5 c5,c4l c2l,c3l c6,c5 c6,c1 c6,c6; do
    out=$("$cli" match --size "$size" --players "$players" --games "$games" --seed "$seed" --threads "$threads" \
      --move-time "$movetime")
    r=$(grep -c '^game .*, by repetition' <<<"$out" || true)
    s=$(grep -c '^game .*, by the 1,500 rule' <<<"$out" || true)
    printf '%-5s %-8s %4d games: by repetition %3d, by the 1,500 rule %3d\n' "$size" "$players" "$games" "$r" "$s"
    total=$((total + games)) repetition=$((repetition + r)) stall=$((stall + s))
    seed=$((seed + 1))
  done
done
awk -v t="$total" -v r="$repetition" -v s="$stall" 'BEGIN {
  printf "%d games: ended by repetition %d (%.1f%%), by the 1,500 rule %d (%.1f%%)\n", t, r, 100 * r / t, s, 100 * s / t }'
