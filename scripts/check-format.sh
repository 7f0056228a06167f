#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of src/, tests/, tools/, bench/ or fuzz/ differs from
# the house style in .clang-format. Mend with: clang-format -i FILE...
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }
status=0
while IFS= read -r -d '' f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || { echo "format: $f differs from .clang-format" >&2; status=1; }
done < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
[ "$status" = 0 ] && echo "format: every file follows .clang-format"
exit "$status"
