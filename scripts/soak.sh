#!/usr/bin/env bash
# The soak run (not part of the tests): hidden-object levels one after another over every game
# and search mode the story, extras and quest plays reach, the live counts printed every few
# levels. Fails when one of them grew from the first sample to the last.
#   bash scripts/soak.sh              # 200 levels, a sample every 20
#   bash scripts/soak.sh --levels 40  # other options go to castle_soak
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SOAK_BUILD:-$here/build}"
[ -d "$build" ] || bash "$here/scripts/setup.sh" "$build"
cmake --build "$build" -j4 --target castle castle_soak content
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
exec "$build/castle_soak" --castle "$build/castle" --home "${SOAK_HOME:-$build/soak-home}" "$@"
