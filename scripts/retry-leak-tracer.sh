#!/usr/bin/env bash
# Runs one test command of the sanitizer build. LeakSanitizer's tracer, which stops the
# threads for the leak check at exit, now and then crashes by itself on a loaded machine;
# a run that failed with that fault and nothing else is run once more, so CI never fails by
# chance. A leak, an address or undefined-behaviour report, or any other failure stands.
# usage: retry-leak-tracer.sh COMMAND [ARGS...]
set -uo pipefail
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
rc=$?
cat "$out"
if ((rc != 0)) && grep -q "LeakSanitizer has encountered a fatal error\|Tracer caught signal" "$out" &&
  ! grep -q "ERROR: LeakSanitizer: detected memory leaks\|ERROR: AddressSanitizer\|runtime error:" "$out"; then
  echo "retry-leak-tracer: LeakSanitizer's tracer failed at exit; running the test once more"
  "$@"
  exit $?
fi
exit "$rc"
