#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each from its seed corpus
# (fuzz/corpus/<Name>/) for SECONDS (default 10), all at once. Inputs that crash are kept
# in build-fuzz/findings/<Name>/; any crash, leak or sanitizer report fails the run.
#   bash scripts/fuzz.sh            # the short smoke run the test command makes
#   bash scripts/fuzz.sh 3600 Json  # one target for an hour
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-10}"
shift || true
build="$here/build-fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCASTLE_FUZZ=ON -DCASTLE_TESTS=OFF -DCASTLE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz -j "${JOBS:-$(nproc)}"

if (($#)); then names=("$@"); else
  names=()
  for src in "$here"/fuzz/*Fuzz.cpp; do n="$(basename "$src" .cpp)"; names+=("${n%Fuzz}"); done
fi
work="$build/work"
rm -rf "$work"
mkdir -p "$work" "$build/findings"
pids=()
for n in "${names[@]}"; do
  # The runs grow their corpus in a scratch copy; the seeds in the tree stay as they are.
  mkdir -p "$work/$n" "$build/findings/$n"
  if [ -d "$here/fuzz/corpus/$n" ]; then cp -r "$here/fuzz/corpus/$n/." "$work/$n/"; fi
  mkdir -p "$work/tmp-$n"
  (cd "$work" && TMPDIR="$work/tmp-$n" exec "$build/fuzz/${n}Fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=0 -artifact_prefix="$build/findings/$n/" "$work/$n" >"$work/$n.log" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]} clean for ${seconds} s"
  else
    echo "fuzz: ${names[$i]} FAILED (log: $work/${names[$i]}.log, inputs: $build/findings/${names[$i]}/)" >&2
    tail -n 40 "$work/${names[$i]}.log" >&2
    failed=1
  fi
done
exit "$failed"
