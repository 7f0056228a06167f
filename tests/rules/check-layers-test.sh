#!/usr/bin/env bash
# The layer check on a small planted tree: clean it passes; each upward include planted in it
# fails the check, which names the rule and the line.
set -uo pipefail
check="${1:?usage: check-layers-test.sh CHECK_LAYERS_SCRIPT}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

plant() {
  rm -rf "$tmp/src"
  mkdir -p "$tmp"/src/runtime/{core,display} "$tmp"/src/game/{managers,utilities,screens,match3} \
    "$tmp"/src/game/windows/{AllScreen,Match3Screen}
  touch "$tmp"/src/runtime/core/Clock.h "$tmp"/src/runtime/display/Image.h "$tmp"/src/game/Plain.h \
    "$tmp"/src/game/screens/S.h "$tmp"/src/game/windows/AllScreen/W.h "$tmp"/src/game/windows/AllScreen/W.cpp
  printf '#include "game/managers/Mgr.h"\n' >"$tmp"/src/game/managers/Mgr.cpp
  touch "$tmp"/src/game/managers/Mgr.h
  printf '#include "runtime/display/Image.h"\n' >"$tmp"/src/game/utilities/Util.cpp
  printf '#include "game/Rule.h"\n#include "game/Plain.h"\n#include "runtime/core/Clock.h"\n' >"$tmp"/src/game/Rule.cpp
  touch "$tmp"/src/game/Rule.h
  printf '#include "game/match3/Board.h"\n#include "game/Rule.h"\n' >"$tmp"/src/game/match3/Board.cpp
  touch "$tmp"/src/game/match3/Board.h
}
run() { bash "$check" "$tmp" src/game/Rule.cpp 2>&1; }

status=0
plant
if ! out="$(run)"; then
  echo "FAIL: the clean tree fails the check: $out" >&2
  status=1
fi

# file | planted include | what the check must say
cases=(
  'src/runtime/core/Clock.h|game/Rule.h|the runtime includes the game'
  'src/game/managers/Mgr.cpp|game/screens/S.h|include a screen'
  'src/game/utilities/Util.cpp|game/screens/S.h|base, managers or utilities include a screen'
  'src/game/managers/Mgr.cpp|game/windows/AllScreen/W.h|managers or utilities include a window'
  'src/game/utilities/Util.cpp|game/windows/AllScreen/W.h|managers or utilities include a window'
  'src/game/match3/Board.cpp|game/screens/S.h|a board includes a screen'
  "src/game/match3/Board.cpp|game/windows/AllScreen/W.h|a board includes another screen's window"
  'src/game/Plain.h|runtime/display/Image.h|includes the runtime beyond rt_base: src/game/Plain.h'
  'src/game/match3/Board.h|runtime/display/Image.h|includes the runtime beyond rt_base: src/game/match3/Board.h'
  'src/game/Rule.cpp|game/managers/Mgr.h|a rules file includes the shell: src/game/Rule.cpp: game/managers/Mgr.h'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file inc says <<<"$c"
  plant
  printf '#include "%s"\n' "$inc" >>"$tmp/$file"
  if out="$(run)"; then
    echo "FAIL: $file including $inc passes the check" >&2
    status=1
  elif ! grep -qF -- "$says" <<<"$out"; then
    echo "FAIL: $file including $inc: expected \"$says\", got: $out" >&2
    status=1
  fi
done
[ "$status" = 0 ] && echo "check-layers: ${#cases[@]} planted upward includes caught, the clean tree passes"
exit "$status"
