#!/usr/bin/env bash
# search-crosscheck.sh [POSITIONS] [SEED]: the fast search of levels 1-5 against the plain minimax on positions of
# real games (small fields, then fields up to 11x9), on 1, 2 and 8 threads; prints every position where value or
# candidate list differ and exits 1 if there was one. Run ./test.sh first: it makes the build.
set -euo pipefail
cd "$(dirname "$0")/.."
positions=${1:-5000}
seed=${2:-$RANDOM}
tool=build/bin/search_crosscheck
[ -x "$tool" ] || { echo "missing $tool: run ./test.sh first" >&2; exit 1; }
echo "== small fields, seed $seed"
"$tool" --positions "$positions" --seed "$seed"
echo "== fields up to 11x9, seed $seed"
"$tool" --positions "$positions" --seed "$seed" --large
