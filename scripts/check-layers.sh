#!/usr/bin/env bash
# The layers include only downwards. Fails, naming every offending line, when
#   - src/runtime includes game/ (the runtime knows nothing of the game);
#   - a file of the rules library (the paths after the source root) includes runtime/display,
#     or a game/base header that is not itself part of the rules;
#   - a file of src/game/base or src/game/managers includes game/screens/ (screens are known only
#     to their table, screens/ScreenTable.cpp).
set -uo pipefail
root="${1:?usage: check-layers.sh SOURCE_ROOT [RULES_FILE...]}"
shift
cd "$root" || exit 2
status=0
fail() {
  echo "layers: $1" >&2
  status=1
}

while IFS= read -r hit; do fail "the runtime includes the game: $hit"; done \
  < <(grep -rnE '^\s*#\s*include\s+"game/' src/runtime || true)

rules_headers=()
for f in "$@"; do rules_headers+=("${f#src/}"); rules_headers+=("$(echo "${f#src/}" | sed 's/\.cpp$/.h/')"); done
for f in "$@"; do
  for file in "$f" "${f%.cpp}.h"; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
      inc="$(echo "$line" | sed -E 's/.*#\s*include\s+"([^"]+)".*/\1/')"
      case "$inc" in
        runtime/display/*) fail "a rules file includes the display: $file: $inc" ;;
        game/base/*)
          known=0
          for h in "${rules_headers[@]}"; do [ "$h" = "$inc" ] && known=1; done
          [ "$known" = 1 ] || fail "a rules file includes the shell: $file: $inc"
          ;;
      esac
    done < <(grep -E '^\s*#\s*include\s+"' "$file" || true)
  done
done

while IFS= read -r hit; do fail "base or managers include a screen: $hit"; done \
  < <(grep -rnE '^\s*#\s*include\s+"game/screens/' src/game/base src/game/managers || true)

[ "$status" = 0 ] && echo "layers: every include points down"
exit "$status"
