#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (FUZZ_SECONDS, default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
list=build/fuzz/fuzz-targets.txt
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }
failed=0
while read -r target; do
  [ -n "$target" ] || continue
  exe=$(find build/fuzz/fuzz -type f -name "$target" -perm -u+x | head -n 1)
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  # Readable seed inputs live beside the target as <target>_seeds/.
  seed_dir=$(find fuzz -type d -name "${target}_seeds" | head -n 1)
  echo "== fuzzing $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -print_final_stats=1 "$corpus" ${seed_dir:+"$seed_dir"} >"build/fuzz/$target.log" 2>&1; then
    echo "fuzz target $target failed:"; tail -n 60 "build/fuzz/$target.log"; failed=1
  else
    grep -E "^Done|stat::number_of_executed_units" "build/fuzz/$target.log" | tail -n 2
  fi
done < "$list"
exit $failed
