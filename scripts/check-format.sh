#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of src/, tests/, tools/, bench/ or fuzz/ differs from
# the house style in .clang-format. Mend with: clang-format -i FILE...
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }
out="$(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P 8 -n 25 clang-format --dry-run --Werror 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u)"
if [ -n "$out" ]; then
  printf 'format: %s differs from .clang-format\n' $out >&2
  exit 1
fi
echo "format: every file follows .clang-format"
