#!/usr/bin/env bash
# kuvek-cli host with two joiners as processes on loopback: every joiner prints the host's result lines and
# score line; then a wrong code, a full game and a malformed address end with exit status 2.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

"$cli" host --listen 127.0.0.1:0 --no-announce --code K3Y7QZ --size 7x6 --players n,c1,n --games 2 --report-latency >"$work/host" &
host=$!
for _ in $(seq 100); do [ -s "$work/host" ] && break; sleep 0.05; done
read -r word address code_word code <"$work/host"
[ "$word $code_word $code" = "hosting code K3Y7QZ" ] || { echo "first line: $(head -1 "$work/host")"; exit 1; }

"$cli" join "$address" --code k3y7qz --player c2 >"$work/join1" &
j1=$!
"$cli" join "$address" --code K3Y7QZ --player c3 >"$work/join2" &
j2=$!
wait $j1 $j2 $host

tail -n +2 "$work/host" | grep -v '^latency: ' >"$work/host-results"
grep -q '^latency: median [0-9.]* ms, worst [0-9.]* ms over [0-9]* requested moves$' "$work/host"
[ "$(grep -c '^game [12]: ' "$work/host-results")" = 2 ] || { cat "$work/host"; exit 1; }
tail -1 "$work/host" | grep -Eq '^score: c[23]=[0-9.]+% c1=[0-9.]+% c[23]=[0-9.]+%$' || { cat "$work/host"; exit 1; }
diff "$work/host-results" "$work/join1"
diff "$work/host-results" "$work/join2"

# Refusals: one line and exit status 2.
"$cli" host --listen 127.0.0.1:0 --no-announce --code K3Y7QZ --players n,c1 --size 11x9 --games 1000000 >"$work/host2" &
host2=$!
for _ in $(seq 100); do [ -s "$work/host2" ] && break; sleep 0.05; done
read -r _ address2 _ _ <"$work/host2"
set +e
"$cli" join "$address2" --code AAAAAA 2>"$work/wrong"; wrong=$?
set -e
[ $wrong = 2 ] && grep -qx 'kuvek-cli join: Wrong room code.' "$work/wrong" || { echo "wrong code: $wrong $(cat "$work/wrong")"; exit 1; }
# Two joiners for one seat: whichever comes second finds the game full.
"$cli" join "$address2" --code K3Y7QZ --player c1 >/dev/null 2>"$work/full-a" &
a=$!
"$cli" join "$address2" --code K3Y7QZ --player c1 >/dev/null 2>"$work/full-b" &
b=$!
set +e
wait -n $a $b; full=$?
"$cli" join nowhere --code K3Y7QZ 2>"$work/bad"; bad=$?
set -e
cat "$work/full-a" "$work/full-b" >"$work/full"
[ $full = 2 ] && grep -qx 'kuvek-cli join: The game is full.' "$work/full" || { echo "full: $full $(cat "$work/full")"; exit 1; }
[ $bad = 2 ] || { echo "bad address: $bad"; exit 1; }
kill $host2
wait $a $b || true
echo ok
