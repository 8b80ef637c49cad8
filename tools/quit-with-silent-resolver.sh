#!/usr/bin/env bash
# How long quitting takes while the game's web requests wait on a name server that never answers.
# Runs the game headless in a private mount namespace whose /etc/resolv.conf names a loopback server
# (this script's own, on 127.0.0.53:53) that reads every query and answers none. Needs root (unshare,
# bind mount, port 53). Prints the seconds from `quit` to the end of the process for each run.
#   tools/quit-with-silent-resolver.sh build/debug/app/repairshop [RUNS]
set -euo pipefail
exe=$(realpath "${1:?the repairshop executable}")
runs=${2:-3}
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
python3 - "$work/ready" <<'PY' &
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.53", 53))
open(sys.argv[1], "w").close()
s.settimeout(1.0)
end = time.time() + 600  # stops by itself
while time.time() < end:
    try:
        s.recvfrom(4096)  # read and never answer
    except socket.timeout:
        pass
PY
server=$!
for _ in $(seq 50); do [ -e "$work/ready" ] && break; sleep 0.1; done
printf 'nameserver 127.0.0.53\noptions timeout:5 attempts:2\n' >"$work/resolv.conf"
for run in $(seq "$runs"); do
    rm -f "$work"/p.db*
    unshare -m bash -c '
        mount --bind "$1/resolv.conf" /etc/resolv.conf
        exec env REPAIRSHOP_HOME_URL=http://stats.silent-resolver.test/ \
            REPAIRSHOP_CROSSPROMO_URL=http://promo.silent-resolver.test/ \
            python3 - "$2" "$1/p.db" <<'"'"'PY'"'"'
import subprocess, sys, time
game = subprocess.Popen([sys.argv[1], "--headless", "--automation", "--prefs", sys.argv[2]],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
def ask(line):
    game.stdin.write(line + "\n"); game.stdin.flush()
    return game.stdout.readline()
ask("wait 17")            # past the loading screen: the title asks for a campaign, the stats go out
ask("wait 11")
time.sleep(1.0)           # the resolver threads are stuck on the silent server by now
start = time.monotonic()
ask("quit")
game.wait()
print("quit took %.3f s (exit status %d)" % (time.monotonic() - start, game.returncode))
PY' _ "$work" "$exe"
done
