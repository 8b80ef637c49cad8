#!/usr/bin/env bash
# Plays a long session of the release game headless on the virtual clock (default one hour of game
# time: jobs taken and finished in a loop, the shops visited between jobs) and reports the peak
# resident memory (goal <= 250 MiB) and the resident memory after each job (goal: no growth).
# Usage: scripts/bench-session.sh [--minutes 60] [--seed 11] [--render] [--log FILE] [--no-build]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
args=()
build=1
for a in "$@"; do
  if [ "$a" = "--no-build" ]; then build=0; else args+=("$a"); fi
done
if [ "$build" = 1 ]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j4 --target repairshop >/dev/null
fi
# llvmpipe makes a thread per core otherwise (only with --render).
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
echo "release build $(git rev-parse --short HEAD), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s)
python3 scripts/bench_session.py build/release/app/repairshop "${args[@]}"
echo "wall time $(( $(date +%s) - start )) s"
