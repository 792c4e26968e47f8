#!/usr/bin/env bash
# A hosted game across network namespaces of its own: a host and three joiners on a bridge, each joiner's link
# delayed by 50 ms ± 20 ms each way (vde_switch + wirefilter), and one joiner's link cut for 30 s (nftables).
# Checks that the game goes on for the others, that the cut joiner's seat is played by the host's computer
# after the countdown and given back when the link heals, that no move is lost or doubled, and that the
# local-network list hears the game (and neither a host on loopback nor one with --no-announce). Prints the
# move latency against the round trip. Every packet stays inside the namespaces made here; all of it is
# removed at the end, also on failure. Needs root; where namespaces cannot be made it says so and succeeds.
#
#   scripts/net-namespaces.sh [BUILD]     (default build/; KUVEK_NS_GAMES, KUVEK_NS_CUT_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$PWD/$build/bin/kuvek-cli
games=${KUVEK_NS_GAMES:-7}
cut_seconds=${KUVEK_NS_CUT_SECONDS:-30}
delay=50+20

skip() {
  echo "net-namespaces: skipped ($1)"
  exit 0
}
[ -x "$cli" ] || { echo "net-namespaces: no $cli (build first)" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || skip "not root"
for tool in ip vde_switch wirefilter nft ping; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -c /dev/net/tun ] || skip "no /dev/net/tun"

prefix=kvk$$
sw=${prefix}sw
nodes=(h j1 j2 j3)
declare -A address=([h]=10.199.0.1 [j1]=10.199.0.11 [j2]=10.199.0.12 [j3]=10.199.0.13)
ns() { echo "$prefix$1"; }
ip netns add "$sw" 2>/dev/null || skip "cannot create network namespaces here"

work=$(mktemp -d /tmp/kuvek-ns.XXXXXX)
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  for n in "${nodes[@]}" sw; do
    local pids
    pids=$(ip netns pids "$prefix$n" 2>/dev/null || true)
    [ -n "$pids" ] && kill $pids 2>/dev/null || true
  done
  sleep 0.3
  for n in "${nodes[@]}" sw; do
    local pids
    pids=$(ip netns pids "$prefix$n" 2>/dev/null || true)
    [ -n "$pids" ] && kill -9 $pids 2>/dev/null || true
    ip netns del "$prefix$n" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ]; then
    echo "net-namespaces: failed; the programs' output:" >&2
    for f in "$work"/*.out; do
      [ -f "$f" ] && { echo "--- $(basename "$f")" >&2; grep -v '^move ' "$f" | tail -20 >&2; }
    done
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "net-namespaces: FAIL: $*" >&2
  exit 1
}
in_ns() {
  local n=$1
  shift
  ip netns exec "$(ns "$n")" "$@"
}

# The network: bridge br0 in the switch's namespace. The host's link is on it directly; a joiner's link goes
# to a bridge of its own with tap A, whose frames vde_switch hands to wirefilter, which delays them both ways
# on to tap B on br0.
ip -n "$sw" link set lo up
ip -n "$sw" link add br0 type bridge
ip -n "$sw" link set br0 up
for n in "${nodes[@]}"; do
  ip netns add "$(ns "$n")"
  ip -n "$(ns "$n")" link set lo up
  ip -n "$sw" link add "v$n" type veth peer name eth0 netns "$(ns "$n")"
  ip -n "$(ns "$n")" addr add "${address[$n]}/24" broadcast 10.199.0.255 dev eth0
  ip -n "$(ns "$n")" link set eth0 up
  if [ "$n" = h ]; then
    ip -n "$sw" link set "v$n" master br0
  else
    ip -n "$sw" link add "l$n" type bridge
    ip -n "$sw" link set "l$n" up
    ip -n "$sw" link set "v$n" master "l$n"
    ip -n "$sw" tuntap add dev "a$n" mode tap
    ip -n "$sw" tuntap add dev "b$n" mode tap
    ip -n "$sw" link set "a$n" master "l$n"
    ip -n "$sw" link set "b$n" master br0
    ip -n "$sw" link set "a$n" up
    ip -n "$sw" link set "b$n" up
    ip netns exec "$sw" vde_switch --daemon --hub --tap "a$n" --sock "$work/vde$n" </dev/null >"$work/vde$n.log" 2>&1
    ip netns exec "$sw" setsid -f sh -c "sleep infinity | wirefilter -v $work/vde$n:tap://b$n -d $delay" \
      </dev/null >"$work/wire$n.log" 2>&1
  fi
  ip -n "$sw" link set "v$n" up
done
# Static neighbours: no ARP to wait for behind the delay.
for a in "${nodes[@]}"; do
  for b in "${nodes[@]}"; do
    [ "$a" = "$b" ] && continue
    mac=$(ip -n "$(ns "$b")" -o link show eth0 | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
    ip -n "$(ns "$a")" neigh replace "${address[$b]}" lladdr "$mac" dev eth0 nud permanent
  done
done
for n in j1 j2 j3; do
  for try in $(seq 1 50); do
    in_ns "$n" ping -c 1 -W 1 "${address[h]}" >/dev/null 2>&1 && break
    [ "$try" -eq 50 ] && fail "$n does not reach the host"
    sleep 0.1
  done
done

# The round trip that the moves' latency is measured against: a move has arrived everywhere when the slowest
# joiner has it, so the host pings the three at once and each round counts its slowest answer.
for j in j1 j2 j3; do
  in_ns h ping -c 40 -i 0.05 "${address[$j]}" 2>/dev/null | sed -n 's/.*icmp_seq=\([0-9]*\) .*time=\([0-9.]*\) ms/\1 \2/p' >"$work/rtt.$j" &
done
wait
awk '{print $2}' "$work/rtt.j1" | sort -n >"$work/rtt.txt"
cat "$work"/rtt.j? | awk '{ if (!($1 in m) || $2 > m[$1]) m[$1] = $2 } END { for (k in m) print m[k] }' | sort -n >"$work/rtt.all"
[ -s "$work/rtt.txt" ] && [ -s "$work/rtt.all" ] || fail "no round trip measured"
median_of() { awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}' "$1"; }
rtt_median=$(median_of "$work/rtt.txt")
rtt_worst=$(tail -1 "$work/rtt.txt")
all_median=$(median_of "$work/rtt.all")
all_worst=$(tail -1 "$work/rtt.all")
echo "net-namespaces: round trip host-joiner median $rtt_median ms, worst $rtt_worst ms (delay $delay ms each way);" \
  "to all three joiners at once median $all_median ms, worst $all_worst ms"

code=KUVEK2
start=$(date +%s)
# The local-network list in a joiner's namespace, while three hosts run in the host's: the real one, one on
# loopback and one with --no-announce, which must not be heard.
ip netns exec "$(ns j1)" "$cli" games --seconds 4 >"$work/games.out" 2>&1 &
games_pid=$!
ip netns exec "$(ns h)" "$cli" host --listen 127.0.0.1:7373 --code "$code" --players n,c1 --trace >"$work/loop.out" 2>&1 &
loop_pid=$!
ip netns exec "$(ns h)" "$cli" host --listen "${address[h]}:7375" --code "$code" --players n,c1 --no-announce --trace >"$work/quiet.out" 2>&1 &
quiet_pid=$!
ip netns exec "$(ns h)" "$cli" host --listen "${address[h]}:7373" --code "$code" --size 7x7 --players n,n,n,c1 --games "$games" \
  --away-seconds 5 --report-latency --trace >"$work/host.out" 2>&1 &
host_pid=$!
wait "$games_pid" || fail "kuvek-cli games failed"
grep -qx "game ${address[h]}:7373 host .* field 7x7 free 3" "$work/games.out" ||
  fail "the game list did not hear the host: $(cat "$work/games.out")"
[ "$(grep -c '^game ' "$work/games.out")" -eq 1 ] || fail "the game list heard more than the one host: $(cat "$work/games.out")"
grep -qx "announcing nowhere" "$work/loop.out" || fail "a host on loopback announces: $(head -2 "$work/loop.out")"
grep -qx "announcing nowhere" "$work/quiet.out" || fail "a host with --no-announce announces"
grep -qx "announcing to 10.199.0.255" "$work/host.out" || fail "the host does not announce on its network: $(head -2 "$work/host.out")"
echo "net-namespaces: the list heard the host (field 7x7, 3 free seats) and neither the one on loopback nor the quiet one"
kill "$loop_pid" "$quiet_pid"
wait "$loop_pid" "$quiet_pid" 2>/dev/null || true

# The game: three joiners, the third one's link cut for a while.
target="${address[h]}:7373"
ip netns exec "$(ns j1)" "$cli" join "$target" --code "$code" --player c1 --name j1 --trace >"$work/j1.out" 2>&1 &
j1_pid=$!
ip netns exec "$(ns j2)" "$cli" join "$target" --code "$code" --player c2 --name j2 --trace >"$work/j2.out" 2>&1 &
j2_pid=$!
ip netns exec "$(ns j3)" "$cli" join "$target" --code "$code" --player c1 --name j3 --trace --rejoin-seconds 120 >"$work/j3.out" 2>&1 &
j3_pid=$!
moves() { grep -c '^move ' "$work/host.out" || true; }
for _ in $(seq 1 300); do
  [ "$(moves)" -ge 20 ] && break
  kill -0 "$host_pid" 2>/dev/null || fail "the host ended early"
  sleep 0.1
done
[ "$(moves)" -ge 20 ] || fail "the game did not begin"
in_ns j3 nft -f - <<'EOF'
table inet kuvekcut {
  chain in { type filter hook input priority 0; policy drop; iif lo accept; }
  chain out { type filter hook output priority 0; policy drop; oif lo accept; }
}
EOF
cut_at=$(moves)
echo "net-namespaces: j3's link cut after $cut_at moves, for $cut_seconds s"
sleep "$cut_seconds"
healed_at=$(moves)
in_ns j3 nft delete table inet kuvekcut
echo "net-namespaces: healed after $healed_at moves"

wait_for() {
  local pid=$1 what=$2
  for _ in $(seq 1 1800); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$what did not finish"
  wait "$pid" || fail "$what exited with status $?"
}
wait_for "$host_pid" "the host"
for j in 1 2 3; do
  pid_var=j${j}_pid
  wait_for "${!pid_var}" "joiner j$j"
done
elapsed=$(($(date +%s) - start))

# The others played on through the cut; the cut seat went to the computer after the countdown and came back.
[ "$healed_at" -gt "$((cut_at + 10))" ] || fail "the game stood still while j3 was cut off ($cut_at -> $healed_at moves)"
grep -q '^lost$' "$work/j3.out" || fail "j3 did not notice the cut"
grep -q '^rejoined [0-9]$' "$work/j3.out" || fail "j3 did not get its seat back"
seat=$(sed -n 's/^rejoined \([0-9]\)$/\1/p' "$work/j3.out" | head -1)
grep -v '^move ' "$work/host.out" | grep '^seat ' | tr '\n' ' ' >"$work/seats.txt"
grep -Eq "seat $seat away seat $seat computer seat $seat playing" "$work/seats.txt" ||
  fail "seat $seat was not away, then the computer's, then its player's: $(cat "$work/seats.txt")"

# No move lost or doubled: j1 and j2 saw exactly the host's moves and results; j3 the host's moves less one
# unbroken stretch (while it was away), none twice, and the same score.
grep '^move ' "$work/host.out" >"$work/host.moves"
grep -v '^move \|^hosting\|^announcing\|^seat\|^latency' "$work/host.out" >"$work/host.results"
for j in j1 j2 j3; do
  grep '^move ' "$work/$j.out" >"$work/$j.moves" || true
  grep -v '^move \|^lost$\|^rejoined' "$work/$j.out" >"$work/$j.results" || true
done
for j in j1 j2; do
  cmp -s "$work/host.moves" "$work/$j.moves" || fail "$j's moves differ from the host's"
  cmp -s "$work/host.results" "$work/$j.results" || fail "$j's results differ from the host's"
done
[ "$(sort "$work/j3.moves" | uniq -d | wc -l)" -eq 0 ] || fail "j3 got a move twice"
missing=$(grep -nvxFf "$work/j3.moves" "$work/host.moves" | cut -d: -f1 || true)
[ -n "$missing" ] || fail "j3 missed no move though it was cut off"
first=$(echo "$missing" | head -1)
last=$(echo "$missing" | tail -1)
[ "$(echo "$missing" | wc -l)" -eq "$((last - first + 1))" ] || fail "j3 missed moves outside its absence"
sed "${first},${last}d" "$work/host.moves" | cmp -s - "$work/j3.moves" || fail "j3's moves are not the host's in order"
[ "$(tail -1 "$work/j3.results")" = "$(tail -1 "$work/host.results")" ] || fail "j3's score line differs"
grep -vxFf "$work/host.results" "$work/j3.results" >/dev/null && fail "j3 has a result the host did not print"
total=$(wc -l <"$work/host.moves")
echo "net-namespaces: $games games, $total moves: j1 and j2 saw every move and result as the host did;" \
  "j3 missed the host's moves $first to $last while away and saw the rest once each; seat $seat away -> computer -> back"

latency=$(grep '^latency:' "$work/host.out") || fail "no latency line"
median=$(echo "$latency" | sed 's/latency: median \([0-9.]*\) ms.*/\1/')
worst=$(echo "$latency" | sed 's/.*worst \([0-9.]*\) ms.*/\1/')
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b + 10) ? "met" : "NOT met" }'; }
echo "net-namespaces: move request to arrival at every joiner (one round trip): median $median ms" \
  "(goal: the round trip to all joiners $all_median + 10 ms, $(verdict "$median" "$all_median")), worst $worst ms" \
  "(goal $all_worst + 10 ms, $(verdict "$worst" "$all_worst")), ${latency##*over }"
echo "net-namespaces: passed in ${elapsed} s"
