#!/usr/bin/env bash
# Sets up, then runs every test headless twice: a normal build and a sanitizer build
# (AddressSanitizer with leak detection, UndefinedBehaviorSanitizer), both failing on a compiler
# warning, then every fuzz target for a short smoke run from its seeds. Any failure fails the run.
# JOBS caps the parallel build and test jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
jobs="${JOBS:-$(nproc)}"

echo "== normal build"
bash "$here/scripts/setup.sh" "$here/build" -DCASTLE_WERROR=ON
(cd "$here/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== sanitizer build"
bash "$here/scripts/setup.sh" "$here/build-asan" -DCASTLE_SANITIZE=ON -DCASTLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCASTLE_WERROR=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd "$here/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 900)

echo "== fuzz smoke"
bash "$here/scripts/fuzz.sh" 10
echo "== all tests passed"
