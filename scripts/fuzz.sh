#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan and UBSan on) in build-fuzz/ and runs
# each one over its seed corpus for a while.
#   scripts/fuzz.sh [seconds per target, default 120] [target ...]
# New inputs go to build-fuzz/corpus/<target>; an input that crashes a target is written to
# build-fuzz/crash-<target>-*: once the fault is mended, copy it into fuzz/corpus/<target>/ so the
# replay tests keep it.
set -euo pipefail
TAMBREL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$TAMBREL_ROOT/scripts/setup.sh"
TAMBREL_EXTRA_PACKAGES=("${TAMBREL_FUZZ_PACKAGES[@]}")
tambrel_install

seconds=${1:-120}
shift || true
dir="$TAMBREL_ROOT/build-fuzz"
CC=clang CXX=clang++ tambrel_build "$dir" -DTAMBREL_FUZZ=ON -DTAMBREL_TESTS=OFF -DTAMBREL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$TAMBREL_ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$t")"); done
fi
status=0
for target in "${targets[@]}"; do
  work="$dir/corpus/$target"
  mkdir -p "$work"
  echo "== $target: $seconds s"
  if ! (cd "$dir" && ./fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=200000 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$dir/crash-$target-" -print_final_stats=1 \
        "$work" "$TAMBREL_ROOT/fuzz/corpus/$target" 2>"$dir/fuzz-$target.log"); then
    echo "   FAULT found: see $dir/fuzz-$target.log and $dir/crash-$target-*"
    status=1
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE" "$dir/fuzz-$target.log" || true
done
exit $status
