#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target repairshop
exec build/release/app/repairshop "$@"
