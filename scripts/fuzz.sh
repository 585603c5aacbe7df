#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data (and of song scripts) with clang (libFuzzer + ASan + UBSan) into
# build-fuzz/ and runs each for FUZZ_SECONDS (20 by default) from its seed corpus. Fails on the first finding.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$repo/build-fuzz}"
seconds="${FUZZ_SECONDS:-20}"
jobs="${FUZZ_JOBS:-6}"

cmake -S "$repo/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for pair in ChartJsonFuzz:chart ReplayJsonFuzz:replay SMFileFuzz:sm SparrowAtlasFuzz:sparrow PackerAtlasFuzz:packer \
    SaveSlotFuzz:save ModchartScriptFuzz:modchart; do
  target="${pair%%:*}"
  seeds="$repo/fuzz/corpus/${pair##*:}"
  work="$build/corpus-${pair##*:}"   # grows between runs; the committed seeds stay as they are
  mkdir -p "$work" "$build/findings"
  echo "== $target: ${seconds}s"
  "$build/$target" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -artifact_prefix="$build/findings/$target-" -print_final_stats=1 2>"$build/$target.log" || {
      tail -n 60 "$build/$target.log"
      echo "fuzz.sh: $target found a problem; the input is in $build/findings/" >&2
      exit 1
    }
  grep -E "^(stat::number_of_executed_units|Done)" "$build/$target.log" || true
done
echo "fuzz.sh: no findings"
