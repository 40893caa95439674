#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them one after another within one total time
# budget, split evenly: FUZZ_TOTAL_SECONDS (default 300) for all targets together, so adding a
# target does not lengthen the run. For a longer local run raise it, e.g.
#   FUZZ_TOTAL_SECONDS=3600 scripts/run-fuzz.sh
# Arguments name targets to run (default: all). Each target starts from its seeds alone (readable
# ones beside it in fuzz/, generated ones in build/fuzz/fuzz/seeds/), so the coverage it reports
# once they are loaded is theirs; what it finds goes to build/fuzz/corpus/<target>, which
# FUZZ_KEEP_CORPUS=1 keeps for the next run. An input that breaks a target is written to
# build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
total="${FUZZ_TOTAL_SECONDS:-300}"
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
list=build/fuzz/fuzz-targets.txt
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }

selected=()
while IFS=$'\t' read -r name exe args; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ ! " $* " == *" $name "* ]]; then continue; fi
  selected+=("$name"$'\t'"$exe"$'\t'"$args")
done < "$list"
[ ${#selected[@]} -gt 0 ] || { echo "no fuzz target matches: $*"; exit 1; }
seconds=$(( total / ${#selected[@]} ))
[ "$seconds" -ge 1 ] || seconds=1
echo "== ${#selected[@]} fuzz targets, ${seconds}s each (${total}s in total)"

mkdir -p build/fuzz/artifacts
# Targets whose readers take a path write their inputs to a scratch folder, in memory if possible.
scratch_root=build/fuzz/scratch
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
failed=0
summary=()
for entry in "${selected[@]}"; do
  IFS=$'\t' read -r name exe args <<<"$entry"
  corpus="build/fuzz/corpus/$name"
  log="build/fuzz/$name.log"
  [ "${FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$corpus"
  mkdir -p "$corpus"
  # The target's own flags and its seed folders.
  IFS=$'\t' read -r -a target_args <<<"$args"
  scratch="$scratch_root/vantor-fuzz-$name-$$"
  status=ok
  if ! VANTOR_FUZZ_SCRATCH="$scratch" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${target_args[@]}" >"$log" 2>&1; then
    status=FAILED
    failed=1
    echo "fuzz target $name failed:"
    tail -n 60 "$log"
  fi
  rm -rf "$scratch"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  # Coverage once the seeds are loaded, and at the end of the run.
  seeded=$(sed -n 's/.*INITED.* cov: \([0-9]*\).*/\1/p' "$log" | head -n 1)
  final=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  summary+=("$(printf '%-22s %12s %12s %12s  %s' "$name" "${runs:-?}" "${seeded:-?}" "${final:-?}" "$status")")
done
printf '%-22s %12s %12s %12s  %s\n' target executions "seed cov" "final cov" result
printf '%s\n' "${summary[@]}"
exit $failed
