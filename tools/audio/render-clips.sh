#!/usr/bin/env bash
# Writes every synthesized clip to a folder as WAV for listening, and a spectrogram PNG of each.
# Usage: tools/audio/render-clips.sh [OUT_DIR] (default build/clips); needs a debug build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/clips}"
test_bin="$root/build/debug/tests/test_content_audio"
[[ -x "$test_bin" ]] || { echo "build the debug preset first" >&2; exit 1; }
mkdir -p "$out"
REPAIRSHOP_AUDIO_DUMP="$out" "$test_bin" --gtest_filter='*EveryClipIsAudible*' >/dev/null
for wav in "$out"/*.wav; do python3 "$root/tools/audio/spectrogram.py" "$wav" "${wav%.wav}.png"; done
echo "clips in $out"
