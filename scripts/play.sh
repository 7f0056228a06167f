#!/usr/bin/env bash
# Sets up, then starts the game on its bundled content. Extra arguments go to the game.
# Without a display it plays a short scripted tour headless instead and prints its screenshots.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh" "$here/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  tour="$(mktemp -d /tmp/castle-tour.XXXXXX)"
  echo "play: no display found, so no window can open; playing the headless tour in $tour instead."
  (cd "$tour" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$here/build/castle" --headless --home "$tour/home" --script "$here/scripts/tour.txt" "$@")
  echo "play: the tour's screenshots, one a step:"
  for f in "$tour"/tour/*.png; do echo "  $f"; done
  echo "play: to play in a window: xvfb-run -s '-screen 0 1280x800x24' $here/build/castle (or run this on a desktop)"
  exit 0
fi
exec "$here/build/castle" "$@"
