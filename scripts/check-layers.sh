#!/usr/bin/env bash
# The layers include only downwards. Fails, naming every offending line, when
#   1. src/runtime includes game/ (the runtime knows nothing of the game);
#   2. src/game/base, managers/ or utilities/ include game/screens/, or managers/ or utilities/
#      include game/windows/ (screens are known only to their table, screens/ScreenTable.cpp;
#      the windows the managers prompt with open through PromptWindows, installed by the shell);
#   3. a board folder (src/game/match3/, match3hex/, plumber/) includes game/screens/ or the
#      windows of another screen than its own;
#   4. a rules file includes anything of the runtime beyond rt_base (runtime/core, store, files,
#      xml and the plain runtime/app/Options.h), or a game header that is not itself a rule.
# The rules files are the paths after the source root, every file of the board folders, and
# each header-only game header they include (checked in turn, as a rule).
set -uo pipefail
root="${1:?usage: check-layers.sh SOURCE_ROOT [RULES_FILE...]}"
shift
cd "$root" || exit 2
status=0
fail() {
  echo "layers: $1" >&2
  status=1
}
includes() { grep -nE '^\s*#\s*include\s+"' "$@" 2>/dev/null || true; }
target() { sed -E 's/.*#\s*include\s+"([^"]+)".*/\1/'; }

# 1. The runtime knows nothing of the game.
while IFS= read -r hit; do fail "the runtime includes the game: $hit"; done \
  < <(grep -rnE '^\s*#\s*include\s+"game/' src/runtime || true)

# 2. The shell's services look no higher than themselves.
while IFS= read -r hit; do fail "base, managers or utilities include a screen: $hit"; done \
  < <(grep -rnE '^\s*#\s*include\s+"game/screens/' src/game/base src/game/managers src/game/utilities || true)
while IFS= read -r hit; do fail "managers or utilities include a window: $hit"; done \
  < <(grep -rnE '^\s*#\s*include\s+"game/windows/' src/game/managers src/game/utilities || true)

# 3. A board knows no screen and no other screen's windows.
declare -A boardScreen=([match3]=Match3Screen [match3hex]=Match3HexScreen [plumber]=PlumberScreen)
boards=()
for board in "${!boardScreen[@]}"; do
  dir="src/game/$board"
  [ -d "$dir" ] || continue
  while IFS= read -r f; do boards+=("$f"); done < <(find "$dir" -name '*.cpp' -o -name '*.h' | sort)
  while IFS= read -r hit; do
    inc="$(echo "$hit" | target)"
    case "$inc" in
      game/screens/*) fail "a board includes a screen: $hit" ;;
      game/windows/"${boardScreen[$board]}"/*) ;;
      game/windows/*) fail "a board includes another screen's window: $hit" ;;
    esac
  done < <(grep -rnE '^\s*#\s*include\s+"' "$dir" || true)
done

# 4. The rules stand on rt_base alone.
declare -A isRule=()
queue=()
addRule() {
  local f="$1"
  [ -f "$f" ] || return 0
  [ -n "${isRule[$f]:-}" ] && return 0
  isRule[$f]=1
  queue+=("$f")
}
for f in "$@" "${boards[@]}"; do
  f="${f#"$root"/}"
  addRule "$f"
  case "$f" in *.cpp) addRule "${f%.cpp}.h" ;; esac
done
# A game header is a rule when its own source is one, or when it has no source (it is checked
# as a rule then).
i=0
while [ "$i" -lt "${#queue[@]}" ]; do
  file="${queue[$i]}"
  i=$((i + 1))
  while IFS= read -r line; do
    inc="$(echo "$line" | target)"
    case "$inc" in
      runtime/core/* | runtime/store/* | runtime/files/* | runtime/xml/* | runtime/app/Options.h) ;;
      runtime/*) fail "a rules file includes the runtime beyond rt_base: $file: $inc" ;;
      game/*)
        header="src/$inc"
        source="${header%.h}.cpp"
        if [ -n "${isRule[$header]:-}" ] || [ -n "${isRule[$source]:-}" ]; then
          :
        elif [ -f "$header" ] && [ ! -f "$source" ]; then
          addRule "$header"
        else
          fail "a rules file includes the shell: $file: $inc"
        fi
        ;;
    esac
  done < <(includes "$file")
done

if [ "$status" = 0 ]; then
  echo "layers: every include points down (runtime below game; base, managers and utilities" \
    "below screens and windows; boards below screens; ${#isRule[@]} rules files on rt_base alone)"
fi
exit "$status"
