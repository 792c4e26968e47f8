#!/usr/bin/env bash
# net-windows.sh [BUILD] [PLAYERS] [host-gone]: real `kuvek` windows (2 or 3, default 3) play a network game on loopback, each on
# a virtual display of its own (Xvfb + openbox) with its own store, driven by xdotool as players would: the first
# hosts (Ctrl+G), the others join by the join dialog (Ctrl+J), the first of them after a wrong room code is refused.
# They play a whole game by clicks on the flat board; after every move each screen's board dump (KUVEK_BOARD_DUMP)
# must show the host's position, and screenshots are read back against the dumps. On the way: an undo asked by the
# host and allowed on every other screen; the second player killed with `kill -9`, seen as away by the others,
# started anew and joined again with the same code: it gets its seat back with the game as it is.
# With "host-gone" the host is killed with `kill -9` after a few moves instead: every joiner shows "The host has
# left" with the position as it was. Exit 0 when every check held; the dumps and screenshots of a failed run are kept in BUILD/net-windows-failed/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
players=${2:-3}
mode=${3:-whole}
root=$PWD
for tool in Xvfb openbox xdotool xwd xprop python3; do
  command -v "$tool" >/dev/null || { echo "net-windows: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$build/bin/kuvek" ] || { echo "net-windows: build $build/bin/kuvek first" >&2; exit 1; }
# Every window hosts on loopback only, never announces, joins only loopback: whatever is clicked.
export KUVEK_NET_LOOPBACK_ONLY=1
work=$(mktemp -d)
failures=$root/$build/net-windows-failed
rm -rf "$failures"
servers=()
declare -A screen game
names=(a b c)
cleanup() {
  for n in "${!game[@]}"; do kill "${game[$n]}" 2>/dev/null || true; done
  for p in "${servers[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
checks=0
note() { printf '  %-62s %s\n' "$1" "$2"; }
fail() {
  mkdir -p "$failures"
  for n in "${names[@]:0:$players}"; do
    cp "$work/$n/dump" "$failures/$n.dump" 2>/dev/null || true
    on "$n" xwd -root -silent >"$failures/$n.xwd" 2>/dev/null || true
    on "$n" xdotool search --onlyvisible --name '.*' getwindowname %@ >"$failures/$n.windows" 2>&1 || true
    cp "$work/$n/log" "$failures/$n.log" 2>/dev/null || true
  done
  note "$1" "FAILED: $2 (kept in $failures)"
  exit 1
}
ok() { checks=$((checks + 1)); note "$1" ok; }

# A display of its own with a window manager, so that dialogs and boxes take the keyboard as on a desktop.
open_screen() { # NAME
  local n=$1
  mkdir -p "$work/$n/config" "$work/$n/data"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/$n/display" >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do [ -s "$work/$n/display" ] && break; sleep 0.1; done
  screen[$n]=:$(tr -d '\n' <"$work/$n/display")
  DISPLAY=${screen[$n]} openbox >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do
    DISPLAY=${screen[$n]} xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
}
on() { # NAME COMMAND...: runs the command on NAME's display
  local n=$1
  shift
  DISPLAY=${screen[$n]} "$@"
}
store() { # NAME KIND2 KIND3: the host's field and players (a joiner's store only keeps its network settings)
  cat >"$work/$1/config/kuvek.ini" <<INI
[settings]
ini=1
sounds=0
horzsize=5
vertsize=4
delay=0
defaultfield=1
showlastmove=1
[players]
player1type=hum
player2type=$2
player3type=$3
player4type=none
[network]
port=0
announce=0
name=Player $1
INI
}
start() { # NAME
  local n=$1
  env XDG_CONFIG_HOME="$work/$n/config" XDG_DATA_HOME="$work/$n/data" KUVEK_BOARD_DUMP="$work/$n/dump" \
    DISPLAY="${screen[$n]}" "$root/$build/bin/kuvek" --tab 1 >>"$work/$n/log" 2>&1 &
  game[$n]=$!
  local window
  on "$n" xdotool search --sync --onlyvisible --name KUVEK >/dev/null
  sleep 1
  # The window found first may be one Qt replaces while it maps the window: the one there now takes the keys.
  for _ in $(seq 20); do
    window=$(on "$n" xdotool search --onlyvisible --name KUVEK | head -1)
    on "$n" xdotool windowfocus --sync "$window" 2>/dev/null && break
    sleep 0.2
  done
  on "$n" xdotool mousemove 1279 1023
}
key() { local n=$1; shift; on "$n" xdotool key --clearmodifiers "$@"; }
typed() { local n=$1; shift; on "$n" xdotool type --delay 20 "$@"; }
dumped() { sed -n "s/^$2 //p" "$work/$1/dump" 2>/dev/null || true; } # NAME KEY
position() { sed -n '2,/^net /p' "$work/$1/dump" 2>/dev/null | grep -v '^net ' || true; } # NAME: current..rows
# Waits (up to 30 s) until COMMAND holds.
until_ok() { # WHAT COMMAND...
  local what=$1
  shift
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  fail "$what" "not within 30 s"
}
quiet() { "$@" >/dev/null 2>&1; }
has() { [ "$(dumped "$1" "$2")" = "$3" ]; } # NAME KEY VALUE
same_position() { # NAME...: every screen's position is the host's
  local want
  want=$(position a)
  [ -n "$want" ] || return 1
  for n in "$@"; do [ "$(position "$n")" = "$want" ] || return 1; done
}
joined=()
all_same() { same_position "${joined[@]}"; }
screenshot() { sleep 0.4; on "$1" xwd -root -silent >"$work/$1/shot.xwd"; }
screen_is_dump() { # NAME WHAT
  screenshot "$1"
  local out
  out=$(python3 "$root/scripts/screen_board.py" check "$work/$1/shot.xwd" "$work/$1/dump") || fail "$2" "$out"
  ok "$2"
}
join() { # NAME CODE
  key "$1" ctrl+j
  until_ok "$1: the join dialog opens" quiet on "$1" xdotool search --onlyvisible --name "Join game"
  sleep 0.5
  key "$1" ctrl+a
  typed "$1" "$address"
  key "$1" Tab
  typed "$1" "$2"
  key "$1" Return
}
# A move of PLAYER by the rules on the position of the dump: a clone to a free neighbour if any, else a jump.
choose() { # NAME PLAYER
  python3 - "$work/$1/dump" "$2" <<'PY'
import sys
lines = open(sys.argv[1]).read().split('\n')
w, h = map(int, lines[3].split()[1:3])
rows = lines[4:4 + h]
me = sys.argv[2]
for reach in (1, 2):
    for r in range(h):
        for c in range(w):
            if rows[r][c] != me:
                continue
            for dr in range(-reach, reach + 1):
                for dc in range(-reach, reach + 1):
                    tr, tc = r + dr, c + dc
                    if max(abs(dr), abs(dc)) == reach and 0 <= tr < h and 0 <= tc < w and rows[tr][tc] == '0':
                        print(c + 1, r + 1, tc + 1, tr + 1)
                        sys.exit(0)
sys.exit(1)
PY
}
click_cell() { # NAME COL ROW
  local xy
  xy=$(python3 "$root/scripts/screen_board.py" where "$work/$1/shot.xwd" "$2" "$3")
  # shellcheck disable=SC2086
  on "$1" xdotool mousemove $xy click 1
  sleep 0.3
}
seat_of() { case $1 in 1) echo a ;; 2) echo b ;; 3) echo c ;; esac; }
moves=0
# The player to move plays one move by clicks on its own screen; every screen then shows the host's position.
play_one() {
  local p n from before
  p=$(dumped a current)
  n=$(seat_of "$p")
  until_ok "$n sees the position and its turn" same_position "$n"
  before=$(position a)
  from=$(choose "$n" "$p") || fail "a move for player $p" "none found"
  read -r fc fr tc tr <<<"$from"
  screenshot "$n"
  click_cell "$n" "$fc" "$fr"
  click_cell "$n" "$tc" "$tr"
  until_ok "move $((moves + 1)) ($p: $from) played" position_changed "$before"
  until_ok "move $((moves + 1)) on every screen" all_same
  moves=$((moves + 1))
}
position_changed() { [ "$(position a)" != "$1" ]; }
running() { [ "$(dumped a ended)" = -1 ]; }

echo "net-windows: $players windows on loopback"
kinds=(none net net)
for i in $(seq 0 $((players - 1))); do open_screen "${names[$i]}"; done
store a net "$([ "$players" -ge 3 ] && echo net || echo none)"
for n in "${names[@]:1:$((players - 1))}"; do store "$n" none none; done
for n in "${names[@]:0:$players}"; do start "$n"; done

key a ctrl+g
until_ok "the host hosts" grep -q '^net host ' "$work/a/dump"
read -r _ _ address _ code <<<"$(grep '^net host ' "$work/a/dump")"
case $address in 127.0.0.1:[1-9]*) ;; *) fail "the host is on loopback" "it hosts on $address" ;; esac
ok "hosting on $address, room code $code"
joined=(a)

# A wrong code: one character of the right one changed, within the alphabet.
wrong=$( [ "${code:0:1}" = A ] && echo "B${code:1}" || echo "A${code:1}")
join b "$wrong"
until_ok "a wrong code is refused" grep -q '^net refused Wrong room code' "$work/b/dump"
ok "the wrong code $wrong is refused"
key b Return
sleep 0.5

for i in $(seq 2 "$players"); do
  n=${names[$((i - 1))]}
  join "$n" "$code"
  until_ok "$n joins" has "$n" "net seat" "$i"
  until_ok "the host sees $n playing" has a "net seat$i" playing
  ok "$n has seat $i"
  joined+=("$n")
done

key a ctrl+n
until_ok "the game starts on every screen" all_same
until_ok "the game starts" running
ok "the game starts"

if [ "$mode" = host-gone ]; then
  while [ "$moves" -lt $((players + 1)) ]; do play_one; done
  last=$(position a)
  kill -9 "${game[a]}"
  wait "${game[a]}" 2>/dev/null || true
  unset 'game[a]'
  for n in "${joined[@]:1}"; do
    until_ok "$n sees the host gone" has "$n" "net gone" 1
    [ "$(position "$n")" = "$last" ] || fail "$n keeps the position" "its board is not the host's last"
    until_ok "$n is told" quiet on "$n" xdotool search --onlyvisible --name "^Network game$"
    sleep 0.5
    key "$n" Return
    screen_is_dump "$n" "$n sees \"The host has left\" with the position as it was"
  done
  echo "net-windows: all $checks checks held"
  exit 0
fi
undone=0 killed=0
while running && [ "$moves" -lt 200 ]; do
  if [ "$undone" = 0 ] && [ "$moves" -ge "$players" ] && [ "$(dumped a current)" = 1 ]; then
    # The host asks to take back; every other screen allows (the box's default button).
    before=$(position a)
    key a ctrl+z
    for n in "${joined[@]:1}"; do
      until_ok "$n is asked about the undo" quiet on "$n" xdotool search --onlyvisible --name "^Undo$"
      sleep 0.5
      key "$n" Return
    done
    until_ok "the undo is done" position_changed "$before"
    until_ok "the undo on every screen" all_same
    ok "undo asked by the host, allowed by the others (after $moves moves)"
    undone=1
    continue
  fi
  if [ "$killed" = 0 ] && [ "$undone" = 1 ] && [ "$moves" -ge $((players + 2)) ] && [ "$(dumped a current)" = 1 ]; then
    grep -q '^rejoin=' "$work/b/config/kuvek.ini" || fail "b keeps its seat's token" "none in its store"
    kill -9 "${game[b]}"
    wait "${game[b]}" 2>/dev/null || true
    unset 'game[b]'
    until_ok "the host sees b away" has a "net seat2" away
    for n in "${joined[@]:2}"; do until_ok "$n sees b away" has "$n" "net seat2" away; done
    ok "b killed with kill -9: away on the others' screens"
    rm -f "$work/b/dump"
    start b
    join b "$code"
    until_ok "b joins again" has b "net seat" 2
    until_ok "the host sees b back" has a "net seat2" playing
    until_ok "b sees the game as it is" all_same
    ok "b started anew has seat 2 back, the game as it is"
    killed=1
    continue
  fi
  play_one
done
running && fail "the game ends" "still running after $moves moves"
for n in "${joined[@]}"; do until_ok "$n sees the end" has "$n" ended "$(dumped a ended)"; done
ok "the game ended after $moves moves: ended $(dumped a ended) on every screen"
[ "$undone" = 1 ] || fail "the undo" "the game ended before it"
[ "$killed" = 1 ] || fail "the rejoin" "the game ended before it"
for n in "${joined[@]}"; do screen_is_dump "$n" "$n's screen shows the final position"; done
echo "net-windows: all $checks checks held"
