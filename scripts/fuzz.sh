#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data (and of song scripts) with clang (libFuzzer +
# ASan + UBSan) into build-fuzz/ and runs each for FUZZ_SECONDS (20 by default) from its seed corpus,
# all at once. Fails on any finding.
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
# The targets run side by side (each is one process): the whole run takes about FUZZ_SECONDS.
targets=(ChartJsonFuzz:chart ReplayJsonFuzz:replay SMFileFuzz:sm SparrowAtlasFuzz:sparrow PackerAtlasFuzz:packer
  SaveSlotFuzz:save TextListsFuzz:text ModchartScriptFuzz:modchart)
fuzz_one() {
  local target="${1%%:*}" seeds="$repo/fuzz/corpus/${1##*:}"
  local work="$build/corpus-${1##*:}"   # grows between runs; the committed seeds stay as they are
  mkdir -p "$work" "$build/findings"
  "$build/$target" "$work" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -artifact_prefix="$build/findings/$target-" -print_final_stats=1 2>"$build/$target.log"
}
pids=()
for pair in "${targets[@]}"; do
  fuzz_one "$pair" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]%%:*}"
  if wait "${pids[$i]}"; then
    echo "== $target: ${seconds}s"
    grep -E "^(stat::number_of_executed_units|Done)" "$build/$target.log" || true
  else
    tail -n 60 "$build/$target.log"
    echo "fuzz.sh: $target found a problem; the input is in $build/findings/" >&2
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1
echo "fuzz.sh: no findings"
