#!/usr/bin/env bash
# kill-loop.sh [KILLS] [BUILD]: plays with computers on the "Kuvek" and the "3D Lines" tabs (autorun from the
# store, not --autorun, so that the games are kept) and kills the game with SIGKILL at a random moment, KILLS times
# (default 300). Every third run has the expert in a seat. Every fifth starts from a kept game of two humans that
# ended and was undone (tests/fuzz/corpus/kept_game/board-ended-then-undone.kept), and now and then presses Redo
# (Ctrl+Y) in it, which ends it again. After every kill each kept game file that exists must read back whole, and
# the undone game must be there as it was (after Redo: gone, or a new game of the autostart): never lost, never a
# finished one (the check refuses a game that has ended). Uses the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-300}
build=${2:-build}
for bin in "$build/bin/kuvek" "$build/bin/kuvek-kept-check"; do
  [ -x "$bin" ] || { echo "missing $bin: build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No network play beyond loopback, whatever the window is sent.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config KUVEK_NET_LOOPBACK_ONLY=1
mkdir -p "$XDG_CONFIG_HOME"
undone=tests/fuzz/corpus/kept_game/board-ended-then-undone.kept
# The store of a run: computers of levels 1 and $1 (6 is the expert).
store() {
cat >"$XDG_CONFIG_HOME/kuvek.ini" <<INI
[settings]
ini=1
autostart=1
sounds=0
horzsize=7
vertsize=6
delay=0
defaultfield=1
[players]
player1type=comp
player1gl=1
player2type=comp
player2gl=$1
player3type=none
player4type=none
INI
}
kept=$XDG_DATA_HOME/kuvek
# One display for the whole loop; xvfb-run would start a server per run.
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display
readable=0 unreadable=0 absent=0 expert=0 undoneRuns=0 redone=0
for ((k = 1; k <= kills; k++)); do
  tab=$((k % 2 == 0 ? 1 : 5))
  if ((k % 3 == 0)); then store 6; expert=$((expert + 1)); else store 2; fi
  planted=0
  if ((k % 5 == 0)); then
    tab=1 planted=1 undoneRuns=$((undoneRuns + 1))
    mkdir -p "$kept"
    cp "$undone" "$kept/board-game.kept"
  fi
  "$build/bin/kuvek" --tab "$tab" >/dev/null 2>&1 &
  game=$!
  if ((planted && k % 10 == 0)); then
    # Redo, once the window is there: the game ends again.
    window=
    for try in $(seq 20); do
      sleep 0.1
      window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1 || true)
      [ -z "$window" ] || break
    done
    if [ -n "$window" ] && xdotool windowfocus --sync "$window" key ctrl+y 2>/dev/null; then
      redone=$((redone + 1))
    fi
  fi
  # Between a quarter of a second and two seconds: before, during and after a write.
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.25 + 1.75 * r / 32767 }')"
  kill -9 "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  # After Redo the game ended and the autostart began a new one, which the check below reads.
  if ((planted && k % 10 != 0)) && ! cmp -s "$undone" "$kept/board-game.kept"; then
    echo "kill $k: the undone game was not kept as it was" >&2
    exit 1
  fi
  for file in "$kept/board-game.kept" "$kept/lines-game.kept"; do
    if [ ! -e "$file" ]; then
      absent=$((absent + 1))
    elif "$build/bin/kuvek-kept-check" "$file" >/dev/null; then
      readable=$((readable + 1))
    else
      unreadable=$((unreadable + 1))
      cp "$file" "$work/../kill-loop-unreadable-$k.kept" 2>/dev/null || true
      "$build/bin/kuvek-kept-check" "$file" || true
    fi
  done
  # The undone game is not played on by the computer runs after it.
  ((planted)) && rm -f "$kept/board-game.kept"
  # No temporary file of a write is left to pile up: each is named after its process, and the next start removes
  # those of games that are gone.
  leftovers=$(find "$kept" -name '*.kept.*' 2>/dev/null | wc -l)
  [ "$leftovers" -le 2 ] || { echo "kill $k: $leftovers partial files left" >&2; exit 1; }
done
echo "kill-loop: $kills kills ($expert with the expert, $undoneRuns from an undone game, Redo pressed $redone" \
  "times); kept files read back $readable times, unreadable $unreadable, not yet written $absent"
[ "$unreadable" -eq 0 ]
