#!/usr/bin/env bash
# Installs what is missing, builds everything under the address and undefined-behaviour sanitizers,
# runs every test (unit, integration, end-to-end, render), checks formatting and prints a summary.
# Usage: scripts/test.sh [--preset debug|asan|release]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
preset=asan
if [ "${1:-}" = "--preset" ] && [ -n "${2:-}" ]; then preset="$2"; fi
jobs="$(nproc)"
started=$(date +%s)
status=0
step() { printf '\n== %s\n' "$*"; }

step "dependencies"
bash scripts/install-deps.sh || exit 1

step "configure and build ($preset, $jobs jobs)"
cmake --preset "$preset" >/dev/null || exit 1
if ! cmake --build "build/$preset" -j "$jobs"; then
  echo "BUILD FAILED"
  exit 1
fi

step "tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"  # see tests/CMakeLists.txt
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 300 | tee "build/$preset/ctest.log"
test_status=${PIPESTATUS[0]}
[ "$test_status" -eq 0 ] || status=1

step "format"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ ${#sources[@]} -gt 0 ] && ! clang-format --dry-run --Werror "${sources[@]}" 2>build/format.log; then
  echo "clang-format would change: $(grep -o '^[^:]*' build/format.log | sort -u | tr '\n' ' ')"
  status=1
else
  echo "format ok"
fi

step "summary"
grep -E 'tests passed|tests failed' "build/$preset/ctest.log" || true
echo "format: $([ "$status" -eq 0 ] && echo ok || echo see above)"
echo "took $(( $(date +%s) - started )) s"
if [ "$status" -eq 0 ]; then echo "ALL GREEN"; else echo "FAILURES"; fi
exit "$status"
