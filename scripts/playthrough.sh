#!/usr/bin/env bash
# playthrough.sh [short|long] [BUILD]: plays the real game on a virtual display with xdotool, as a player would,
# and reads the flat board back from screenshots (xwd) to check it against the position the game writes to its
# board dump (KUVEK_BOARD_DUMP); on "3D Kuvek" it reads the 3D board back at the screen points of its cells, which
# the dump gives while that board is shown and still. It walks undo, redo, hint, the kept game, the expert, symbols
# and the last move on the tabs they live on, idle, during a search, during a chip's flight, at the end of a game,
# after a restart and after a tab change. "short" (the default, run by ./test.sh) plays each scene once on small
# fields; "long" plays them again on the big field with more moves. Exit 0 when every check held; the screenshots of
# a failed check are kept in build/playthrough-failed/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
build=${2:-build}
root=$PWD
for tool in xdotool xwd xvfb-run python3; do
  command -v "$tool" >/dev/null || { echo "playthrough: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$build/bin/kuvek" ] || { echo "playthrough: build $build/bin/kuvek first" >&2; exit 1; }
if [ -z "${PLAYTHROUGH_DISPLAY:-}" ]; then
  # A display of its own, with a free number.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env PLAYTHROUGH_DISPLAY=1 "$0" "$mode" "$build"
fi

work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
# No network play beyond loopback, whatever the window is sent.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config KUVEK_BOARD_DUMP=$work/dump KUVEK_NET_LOOPBACK_ONLY=1
mkdir -p "$XDG_CONFIG_HOME"
board=("$root/scripts/screen_board.py")
checks=0 failed=0 shot=0
failures=$root/$build/playthrough-failed
rm -rf "$failures"

note() { printf '  %-58s %s\n' "$1" "$2"; }
fail() {
  failed=$((failed + 1))
  mkdir -p "$failures"
  cp "$work/shot.xwd" "$failures/$shot.xwd" 2>/dev/null || true
  cp "$work/dump" "$failures/$shot.dump" 2>/dev/null || true
  cp "$work/dump3d" "$failures/$shot.dump3d" 2>/dev/null || true
  note "$1" "FAILED: $2 (screenshot $failures/$shot.xwd)"
}
screenshot() { shot=$((shot + 1)); sleep "${1:-0.4}"; xwd -root -silent >"$work/shot.xwd"; }
# The store of a scene: field, players (hum, comp or none, with a level) and the view options.
store() { # WIDTH HEIGHT TYPE1 LEVEL1 TYPE2 LEVEL2 SYMBOLS [TEXTURES]
  cat >"$XDG_CONFIG_HOME/kuvek.ini" <<INI
[settings]
ini=1
sounds=0
horzsize=$1
vertsize=$2
delay=0
defaultfield=1
showlastmove=1
[3d]
symbols=$7
textures=${8:-1}
[players]
player1type=$3
player1gl=$4
player2type=$5
player2gl=$6
player3type=none
player4type=none
INI
}
start() { # [TAB]
  "$root/$build/bin/kuvek" --tab "${1:-1}" >>"$work/log" 2>&1 &
  game=$!
  window=$(xdotool search --sync --onlyvisible --name KUVEK | head -1)
  sleep 1
  xdotool mousemove 1279 1023
  xdotool windowfocus --sync "$window"
}
quit() { xdotool key ctrl+q; wait "$game" 2>/dev/null || true; game=; }
key() { xdotool key --clearmodifiers "$@"; }
# The dump's line "KEY VALUE".
dumped() { sed -n "s/^$1 //p" "$work/dump" 2>/dev/null || true; }
# Waits (up to 30 s) until the dump, written at each turn, says the human (player 1 unless told) is to move or the
# game has ended, and the window has drawn it.
settle() { # [PLAYER]
  for _ in $(seq 300); do
    if [ "$(dumped current)" = "${1:-1}" ] || [ "$(dumped ended)" -ge 0 ] 2>/dev/null; then sleep 0.4; return 0; fi
    sleep 0.1
  done
  return 1
}
# Waits for the dump to change from what it holds now.
changed() { # COMMAND...
  local before
  before=$(cat "$work/dump" 2>/dev/null || true)
  "$@"
  for _ in $(seq 300); do
    [ "$(cat "$work/dump" 2>/dev/null || true)" != "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
# The board on the screen is the engine's.
board_is_engines() { # WHAT
  screenshot
  checks=$((checks + 1))
  if out=$("${board[@]}" check "$work/shot.xwd" "$work/dump"); then note "$1" ok; else fail "$1" "$out"; fi
}
# Waits (up to 30 s) until the 3D board is still (the dump gives its cells' screen points) with the human (player 1
# unless told) to move or the game ended.
still3d() { # [PLAYER]
  for _ in $(seq 300); do
    if grep -q '^cell3d ' "$work/dump" 2>/dev/null &&
      { [ "$(dumped current)" = "${1:-1}" ] || [ "$(dumped ended)" -ge 0 ] 2>/dev/null; }; then sleep 0.3; return 0; fi
    sleep 0.1
  done
  return 1
}
# A screenshot of the 3D board with the dump as it was while it was taken: tried again when the dump changed.
screenshot3d() {
  for _ in 1 2 3; do
    still3d "$@" || true
    cp "$work/dump" "$work/dump3d" 2>/dev/null || true
    screenshot 0.1
    cmp -s "$work/dump" "$work/dump3d" && return 0
  done
}
# The 3D board on the screen is the engine's.
# A comet crossing a free cell may hide it: up to three screenshots are read.
board3d_is_engines() { # WHAT [PLAYER]
  checks=$((checks + 1))
  for _ in 1 2 3; do
    screenshot3d "${@:2}"
    if out=$("${board[@]}" check3d "$work/shot.xwd" "$work/dump3d"); then note "$1" ok; return 0; fi
  done
  fail "$1" "$out"
}
# The hint on the 3D board: a chip of the player's and a free cell pulse in his colour, read from screenshots over
# a pulse (a few rounds: the search takes up to a second), and every chip is read as the engine has it.
hinted3d() { # PLAYER
  local k
  for _ in 1 2 3 4; do
    screenshot3d
    for k in 1 2 3 4 5; do sleep 0.1; xwd -root -silent >"$work/pulse$k.xwd"; done
    "${board[@]}" hinted3d "$work/dump3d" "$1" "$work"/pulse?.xwd >/dev/null &&
      "${board[@]}" check3d "$work/shot.xwd" "$work/dump3d" >/dev/null && return 0
  done
  return 1
}
expect() { # WHAT COMMAND... : a check of its own
  local what=$1
  shift
  checks=$((checks + 1))
  if "$@"; then note "$what" ok; else fail "$what" "check did not hold"; fi
}
click_cell() { # COL ROW
  screenshot 0.1
  read -r x y < <("${board[@]}" where "$work/shot.xwd" "$1" "$2")
  xdotool mousemove "$x" "$y" click 1
  sleep 0.15
  xdotool mousemove 1279 1023
}
# A first move of the player: a clone to a free cell next to one of his chips, from the dump.
first_clone() { # PLAYER
  python3 - "$work/dump" "$1" <<'PY'
import sys
lines = open(sys.argv[1]).read().split('\n')
w, h = map(int, lines[3].split()[1:])
cells = lines[4:4 + h]
p = sys.argv[2]
for r in range(h):
    for c in range(w):
        if cells[r][c] != p:
            continue
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                rr, cc = r + dr, c + dc
                if 0 <= rr < h and 0 <= cc < w and cells[rr][cc] == '0':
                    print(c + 1, r + 1, cc + 1, rr + 1)
                    sys.exit(0)
sys.exit(1)
PY
}
move() { # PLAYER: clicks a first clone of the player
  read -r fc fr tc tr < <(first_clone "$1")
  click_cell "$fc" "$fr"
  click_cell "$tc" "$tr"
}
# The hint's search takes up to about a second: the frames are looked for a few times.
framed() { # PLAYER COUNT
  for _ in 1 2 3 4 5 6; do
    screenshot
    [ "$("${board[@]}" framed "$work/shot.xwd" "$1")" -eq "$2" ] && return 0
  done
  return 1
}
no_board() { screenshot; ! "${board[@]}" board "$work/shot.xwd"; }
lit_3d() { # the 3D panel shows more than a black rectangle
  screenshot 1
  [ "$("${board[@]}" lit "$work/shot.xwd" 40 80 800 700)" -gt 20000 ]
}
to_tab() { # FROM TO: tab numbers 1..5, by Ctrl+Tab as a player would
  local k
  if [ "$2" -gt "$1" ]; then for ((k = $1; k < $2; k++)); do key ctrl+Tab; sleep 0.2; done
  else for ((k = $1; k > $2; k--)); do key ctrl+shift+Tab; sleep 0.2; done; fi
}

size=5 wide=7 high=7 expert_moves=1
[ "$mode" = long ] && size=7 wide=11 high=9 expert_moves=4

echo "flat board: idle, last move, undo, redo, hint, a tab change, the kept game over a restart"
store "$size" "$size" hum 3 comp 1 0
start 1
changed key ctrl+n && settle
board_is_engines "a new game, idle"
changed move 1 && settle
board_is_engines "after the computer's reply"
expect "the reply's two cells framed in Blue (last move)" framed 2 2
changed key ctrl+z && settle
board_is_engines "undo"
changed key ctrl+y && settle
board_is_engines "redo"
key h
expect "hint: two cells framed in Red" framed 1 2
to_tab 1 2
to_tab 2 1
settle
board_is_engines "back from Settings: the same game"
cp "$work/dump" "$work/before-restart"
quit
start 1
sleep 1
cp "$work/before-restart" "$work/dump"
board_is_engines "after a restart: the kept game"
changed move 1 && settle
board_is_engines "the kept game plays on"
quit

echo "expert: during its search undo, and a tab change"
store "$wide" "$high" hum 3 comp 6 0
start 1
changed key ctrl+n && settle
for ((m = 1; m <= expert_moves; m++)); do
  changed move 1
  board_is_engines "during the expert's search (move $m)"
  changed key ctrl+z && settle
  board_is_engines "undo during the expert's search"
  changed move 1
  to_tab 1 2
  to_tab 2 1
  settle
  board_is_engines "a tab change during the search: it searched again"
done
quit

echo "3D board: the same game, undo during a chip's flight, redo, back on the flat board"
store "$size" "$size" hum 3 comp 1 0
start 1
changed key ctrl+n && settle
changed move 1 && settle
to_tab 1 4
expect "3D Kuvek shows a board" lit_3d
board3d_is_engines "3D Kuvek: the same game carried over"
to_tab 4 1
settle
board_is_engines "back from 3D Kuvek: the same game"
# The move is made on the flat board; the reply is searched again and flies on the 3D board.
move 1
to_tab 1 4
sleep 0.3
key ctrl+z
sleep 2
board3d_is_engines "3D Kuvek: undo during the reply's flight"
to_tab 4 1
settle
board_is_engines "undo during the reply's flight on 3D Kuvek"
to_tab 1 4
changed key ctrl+y
sleep 2
board3d_is_engines "3D Kuvek: redo, and the reply"
to_tab 4 1
settle
board_is_engines "redo on 3D Kuvek"
quit

echo "3D board: the hint after a tab change (a plain board material, on which the hint's pulse shows)"
store "$size" "$size" hum 3 comp 1 0 0
start 1
changed key ctrl+n && settle
changed move 1 && settle
to_tab 1 4
board3d_is_engines "3D Kuvek: the game carried over"
key h
expect "hint on 3D Kuvek: a Red chip and a free cube pulse in Red" hinted3d 1
quit

echo "the end of a game, and after a tab change"
store 4 4 comp 1 comp 1 0
start 1
key ctrl+n
for _ in $(seq 300); do [ "$(dumped ended)" != "" ] && [ "$(dumped ended)" -ge 0 ] && break; sleep 0.1; done
board_is_engines "the end of a game"
to_tab 1 2
to_tab 2 1
board_is_engines "the ended game after a tab change"
quit

echo "the end of a game on 3D Kuvek (the winner's words over the board)"
store 4 4 comp 1 comp 1 0
start 4
key ctrl+n
for _ in $(seq 300); do [ "$(dumped ended)" != "" ] && [ "$(dumped ended)" -ge 0 ] && break; sleep 0.1; done
board3d_is_engines "the end of a game on 3D Kuvek"
quit

echo "stop: the game has ended and does not come back"
store "$size" "$size" hum 3 comp 1 0
start 1
changed key ctrl+n && settle
changed move 1 && settle
# "Stop game" lies at (496, 96) of the tab's design (631 pixels wide), scaled with the window. The board
# (the design's 365 x 297 at the tab's corner) is centred in its room, so the tab's corner is found from it.
screenshot 0.1
client_width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
read -r cx cy < <(python3 -c "
import sys; sys.path.insert(0, '$root/scripts'); import screen_board as b
x, y, s = b.locate(b.Shot('$work/shot.xwd')); k = $client_width / 631
w, h = $(dumped size | tr ' ' ',')
left, top = x - (round(365 * k) - w * s) // 2, y - (round(297 * k) - h * s) // 2
print(int(left + 496 * k), int(top + 96 * k))")
xdotool mousemove "$cx" "$cy" click 1
sleep 0.5
expect "Stop game: the engine is stopped" test "$(dumped state)" = 0
expect "Stop game: the board is cleared" no_board
quit
start 1
sleep 1.5
expect "after a restart the stopped game is not back" no_board
quit

echo "symbols: the players' numbers, a dot on clone targets, a ring on jump targets"
store "$size" "$size" hum 3 hum 3 1
start 1
changed key ctrl+n && settle
board_is_engines "a new game with symbols"
click_cell 1 1
screenshot
checks=$((checks + 1))
if out=$("${board[@]}" targets "$work/shot.xwd" "$work/dump" 1 1 1); then note "targets of a chip taken" ok
else fail "targets of a chip taken" "$out"; fi
quit

echo "3D Lines: undo, hint and the kept game"
start 5
key ctrl+n
expect "3D Lines shows its scene" lit_3d
key h
sleep 0.5
key ctrl+z
quit
expect "the Lines game is kept" test -s "$XDG_DATA_HOME/kuvek/lines-game.kept"
start 5
expect "3D Lines after a restart" lit_3d
quit

echo "playthrough ($mode): $checks checks, $failed failed"
[ "$failed" -eq 0 ]
