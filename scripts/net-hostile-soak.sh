#!/usr/bin/env bash
# The hostile peer at full size, against kuvek-cli host on loopback while two kuvek-cli joiners play: a frame of
# 4 GiB, random bytes, 10^6 tiny malformed frames, a peer with the code that takes the third seat and sends 10^6
# tiny valid frames, 200 connections that never authenticate, all at once. The joiners must
# print the host's results exactly, and the host's memory must stay flat (its resident size at the end within
# 20 MB of the size before the attack). Only 127.0.0.1 is used.
# Usage: scripts/net-hostile-soak.sh [build/bin/kuvek-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/bin/kuvek-cli}
[ -x "$cli" ] || { echo "missing $cli: build kuvek-cli first" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

"$cli" host --listen 127.0.0.1:0 --no-announce --code K3Y7QZ --size 11x9 --players n,n,n,c3 --games 200 --away-seconds 1 >"$work/host" &
host=$!
for _ in $(seq 100); do [ -s "$work/host" ] && break; sleep 0.05; done
read -r _ address _ _ <"$work/host"
port=${address##*:}
"$cli" join "$address" --code K3Y7QZ --player c4 >"$work/j1" &
j1=$!
"$cli" join "$address" --code K3Y7QZ --player c1 >"$work/j2" &
j2=$!
sleep 1

python3 - "$port" "$host" "$work/before" <<'PY'
import os, socket, sys, time
port = int(sys.argv[1])
def resident():
    with open(f"/proc/{sys.argv[2]}/status") as status:
        return next(line.split()[1] for line in status if line.startswith("VmRSS"))
def conn():
    s = socket.create_connection(("127.0.0.1", port))
    s.setblocking(False)
    return s
def send_all(s, data):
    s.setblocking(True)
    s.settimeout(5)
    try:
        s.sendall(data)
    except OSError:
        pass  # the host ended the connection: what it should do
huge = conn(); send_all(huge, b"\xff\xff\xff\xff" + os.urandom(65536))
noise = conn(); send_all(noise, os.urandom(1 << 20))
tiny = conn(); send_all(tiny, b"\x00\x00\x00\x01\xa0" * 1000000)
# A peer that knows the code (the challenge-response of README.md, "Network protocol") and floods.
import hashlib, hmac, struct
def text(t):
    b = t.encode()
    return (bytes([0x60 + len(b)]) if len(b) < 24 else bytes([0x78, len(b)])) + b
def blob(b):
    return (bytes([0x40 + len(b)]) if len(b) < 24 else bytes([0x58, len(b)])) + b
def frame(pairs):
    body = bytes([0xa0 + len(pairs)]) + b"".join(text(k) + v for k, v in pairs)
    return struct.pack(">I", len(body)) + body
def read_frame(s):
    head = b""
    while len(head) < 4:
        head += s.recv(4 - len(head))
    (n,) = struct.unpack(">I", head)
    body = b""
    while len(body) < n:
        body += s.recv(n - len(body))
    return body
rogue = socket.create_connection(("127.0.0.1", port))
mine = os.urandom(16)
rogue.sendall(frame([("t", text("hello")), ("v", b"\x01"), ("name", text("rogue")), ("nonce", blob(mine))]))
challenge = read_frame(rogue)
at = challenge.index(text("nonce")) + len(text("nonce"))
assert challenge[at] == 0x50
theirs = challenge[at + 1:at + 17]
mac = hmac.new(b"K3Y7QZ", b"kuvek joiner" + theirs + mine, hashlib.sha256).digest()
rogue.sendall(frame([("t", text("proof")), ("mac", blob(mac))]))
welcome = read_frame(rogue)
assert text("welcome") in welcome, welcome
time.sleep(2)  # the games are under way, the size to keep
with open(sys.argv[3], "w") as out:
    out.write(resident())
send_all(rogue, frame([("t", text("seen")), ("n", b"\x01")]) * 1000000)
idle = []
for _ in range(200):
    try:
        idle.append(conn())
    except OSError:
        pass
time.sleep(12)  # past the time to authenticate: every idle connection must be closed by now
closed = 0
for s in idle:
    s.setblocking(True); s.settimeout(1)
    try:
        closed += s.recv(1) == b""
    except (ConnectionResetError, BrokenPipeError):
        closed += 1
    except socket.timeout:
        pass
print(f"idle connections closed by the host: {closed} of {len(idle)}")
sys.exit(0 if closed == len(idle) else 1)
PY

before=$(cat "$work/before")
after=$(awk '/VmRSS/ {print $2}' "/proc/$host/status")
wait $j1 $j2 $host
tail -n +2 "$work/host" >"$work/results"
diff "$work/results" "$work/j1"
diff "$work/results" "$work/j2"
echo "host resident size: ${before} kB before, ${after} kB after the attack"
[ $((after - before)) -lt 20000 ] || { echo "the host's memory grew"; exit 1; }
echo "hostile soak passed: $(grep -c '^game ' "$work/results") games, the same results on both joiners"
