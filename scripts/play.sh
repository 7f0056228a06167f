#!/usr/bin/env bash
# Sets up, then starts the game on its bundled content. Extra arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh" "$here/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "play: no display found, so no window can open."
  echo "play: the game runs headless like this (120 frames, then a screenshot):"
  echo "  $here/build/castle --headless --frames 120 --screenshot /tmp/castle.png"
  echo "play: or in a virtual display: xvfb-run -s '-screen 0 1280x800x24' $here/build/castle"
  exec "$here/build/castle" --headless --frames 120 --screenshot /tmp/castle.png "$@"
fi
exec "$here/build/castle" "$@"
