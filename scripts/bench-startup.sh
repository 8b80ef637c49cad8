#!/usr/bin/env bash
# Start-up time of the release game to its first drawn frames, run N times (default 11) on a fresh
# store each time, headless with --render (surfaceless EGL) and in the desktop window under Xvfb.
# Prints the median and the spread of each. Goal: the loading screen on screen within 1 s.
#
# A run is timed from just before the process is started until the answer to a frame command arrives
# on the automation pipe, which the game writes after the frame was drawn and presented:
#   first frame    the first frame presented (the start-up scene, still empty: black);
#   loading screen the third frame, the first that shows the loading screen (checked through `ui`).
# Usage: scripts/bench-startup.sh [N] [--no-build]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-11}"
build=1
for a in "$@"; do [ "$a" = "--no-build" ] && build=0; done
exe="$root/build/release/app/repairshop"
if [ "$build" = 1 ]; then
  cmake --preset release >/dev/null
  cmake --build build/release -j4 --target repairshop >/dev/null
fi
# llvmpipe makes a thread per core otherwise; 2 is what a small CI machine has.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# One run: prints "first-frame-ms loading-screen-ms".
one_run() {
  local store answer t0 t1 t3
  store="$(mktemp -d)"
  t0=$EPOCHREALTIME
  coproc GAME { exec "$exe" "$@" --automation --prefs "$store/prefs.db" 2>/dev/null; }
  echo "frames 1" >&"${GAME[1]}"
  read -r answer <&"${GAME[0]}"
  t1=$EPOCHREALTIME
  echo "frames 2" >&"${GAME[1]}"
  read -r answer <&"${GAME[0]}"
  t3=$EPOCHREALTIME
  echo "ui" >&"${GAME[1]}"
  read -r answer <&"${GAME[0]}"
  echo "quit" >&"${GAME[1]}"
  wait "$GAME_PID" || true
  rm -rf "$store"
  case "$answer" in
    *加载中*) ;;
    *) echo "bench-startup: frame 3 does not show the loading screen" >&2; exit 1 ;;
  esac
  awk -v a="$t0" -v b="$t1" -v c="$t3" 'BEGIN { printf "%.1f %.1f\n", (b - a) * 1000, (c - a) * 1000 }'
}

# Median and range of one column of "first loading" lines.
summary() {
  local label="$1" column="$2"
  sort -n -k"$column","$column" | awk -v label="$label" -v col="$column" '
    { v[NR] = $col }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "  %-16s median %7.1f ms   min %7.1f   max %7.1f   (%d runs)\n", label, m, v[1], v[NR], NR
    }'
}

report() {
  local title="$1" file="$2"
  echo "$title"
  summary "first frame" 1 <"$file"
  summary "loading screen" 2 <"$file"
}

mode="${BENCH_STARTUP_MODE:-both}"
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
if [ "$mode" = both ] || [ "$mode" = headless ]; then
  for _ in $(seq "$runs"); do one_run --headless --render >>"$results/headless"; done
fi
if [ "$mode" = both ] || [ "$mode" = window ]; then
  if [ -n "${DISPLAY:-}" ] && [ "$mode" = window ]; then
    for _ in $(seq "$runs"); do SDL_VIDEODRIVER=x11 one_run >>"$results/window"; done
  else
    # The window runs inside one Xvfb server, so that the server's own start is not counted.
    xvfb-run -a -s "-screen 0 1280x720x24" env BENCH_STARTUP_MODE=window "$0" "$runs" --no-build \
      >"$results/window-report"
  fi
fi
echo "start-up to the first drawn frames (release, LP_NUM_THREADS=$LP_NUM_THREADS, $(nproc) cores," \
  "load $(cut -d' ' -f1-3 /proc/loadavg))"
[ -f "$results/headless" ] && report "headless --render (surfaceless EGL, 1280x720):" "$results/headless"
[ -f "$results/window" ] && report "desktop window (SDL, X11):" "$results/window"
[ -f "$results/window-report" ] && sed -n '/^desktop window/,$p' "$results/window-report"
exit 0
