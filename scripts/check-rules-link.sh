#!/usr/bin/env bash
# The rules library links alone: rules_link_check (every object of game_rules, on rt_base) loads
# no SDL, GL or network library, holds no rt::App or rt::Window symbol, and runs.
set -uo pipefail
bin="${1:?usage: check-rules-link.sh RULES_LINK_CHECK}"
status=0
libs="$(ldd "$bin")" || { echo "rules link: ldd failed on $bin" >&2; exit 2; }
while IFS= read -r lib; do
  echo "rules link: the rules load a display or device library: $lib" >&2
  status=1
done < <(echo "$libs" | grep -iE 'libSDL|libGL|libEGL|libepoxy|libcurl|libX11|libwayland' || true)
symbols="$(nm -C "$bin")" || { echo "rules link: nm failed on $bin" >&2; exit 2; }
while IFS= read -r sym; do
  echo "rules link: the rules hold a shell symbol: $sym" >&2
  status=1
done < <(echo "$symbols" | grep -E 'rt::(App|Window)(::|\b)' | head -20 || true)
"$bin" || status=1
[ "$status" = 0 ] && echo "rules link: game_rules links to rt_base alone (no SDL, GL, rt::App or rt::Window)"
exit "$status"
