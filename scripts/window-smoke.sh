#!/usr/bin/env bash
# The non-headless path on every test run: the game in a real X window under Xvfb, from the start to
# the main menu, with the window at the size asked. Fails on no window, a blank picture or a wrong size.
# usage: window-smoke.sh CASTLE_BINARY
set -uo pipefail
castle="${1:?usage: window-smoke.sh CASTLE_BINARY}"
command -v xvfb-run >/dev/null || { echo "window-smoke: xvfb-run is not installed" >&2; exit 1; }
dir="$(mktemp -d /tmp/castle-window.XXXXXX)"
trap 'rm -rf "$dir"' EXIT
cat > "$dir/smoke.txt" <<'SCRIPT'
until-screen MainMenuScreen 60
wait 1
expect-screen MainMenuScreen
SCRIPT
echo "screenshot $dir/menu.png" >> "$dir/smoke.txt"
echo "dump-state $dir/state.json" >> "$dir/smoke.txt"
# A real window: the X11 video driver, the real clock; sound stays off the device. Under the
# sanitizer build the X and GL client libraries' own allocations are not ours to report.
if ! env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 300 \
    xvfb-run -a -s "-screen 0 1280x800x24" "$castle" --window 800x480 --home "$dir/home" --audio record \
    --script "$dir/smoke.txt" > "$dir/log.txt" 2>&1; then
  echo "window-smoke: the windowed run failed:" >&2
  tail -20 "$dir/log.txt" >&2
  exit 1
fi
python3 - "$dir" <<'PY'
import json, subprocess, sys
d = sys.argv[1]
w = json.load(open(d + "/state.json"))["window"]
if w["headless"] or (w["width"], w["height"]) != (800, 480) or w["fullScreen"]:
    sys.exit("window-smoke: the window is %r, expected an 800x480 window" % w)
# A blank picture has one colour: the standard deviation of its pixels is 0.
sd = float(subprocess.check_output(["convert", d + "/menu.png", "-colorspace", "Gray", "-format", "%[fx:standard_deviation]", "info:"]))
if sd < 0.02:
    sys.exit("window-smoke: the main menu's picture is blank (deviation %.4f)" % sd)
print("window-smoke: an 800x480 window reached the main menu (picture deviation %.3f)" % sd)
PY
