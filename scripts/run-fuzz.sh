#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (default 90), several at a
# time with one core each: FUZZ_JOBS at once (default: the cores less two, at least 1, at most
# 6, so the machine keeps room for itself; FUZZ_JOBS is capped the same way). For a longer local run raise it, e.g.
#   FUZZ_SECONDS=600 scripts/run-fuzz.sh
# Arguments name targets to run (default: all). Each target starts from its seeds alone (readable
# ones beside it in fuzz/, generated ones in build/fuzz/fuzz/seeds/), so the coverage it reports
# once they are loaded is theirs; what it finds goes to build/fuzz/corpus/<target>, which
# FUZZ_KEEP_CORPUS=1 keeps for the next run. An input that breaks a target is written to
# build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-90}"
cores=$(nproc)
jobs="${FUZZ_JOBS:-$(( cores - 2 ))}"
[ "$jobs" -le 6 ] || jobs=6
[ "$jobs" -ge 1 ] || jobs=1
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(( cores > 8 ? 8 : cores ))"
list=build/fuzz/fuzz-targets.txt
[ -s "$list" ] || { echo "no fuzz targets"; exit 0; }

selected=()
while IFS=$'\t' read -r name exe args; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ ! " $* " == *" $name "* ]]; then continue; fi
  selected+=("$name"$'\t'"$exe"$'\t'"$args")
done < "$list"
[ ${#selected[@]} -gt 0 ] || { echo "no fuzz target matches: $*"; exit 1; }
echo "== ${#selected[@]} fuzz targets, ${seconds}s each, ${jobs} at a time"

mkdir -p build/fuzz/artifacts
# Targets whose readers take a path write their inputs to a scratch folder, in memory if possible.
scratch_root=build/fuzz/scratch
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm

# One target's run; its outcome goes to build/fuzz/<name>.status.
run_target() {
  local name=$1 exe=$2 args=$3
  local corpus="build/fuzz/corpus/$name" log="build/fuzz/$name.log"
  [ "${FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$corpus"
  mkdir -p "$corpus"
  # The target's own flags and its seed folders.
  local target_args
  IFS=$'\t' read -r -a target_args <<<"$args"
  local scratch="$scratch_root/vantor-fuzz-$name-$$"
  local status=ok
  if ! VANTOR_FUZZ_SCRATCH="$scratch" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${target_args[@]}" >"$log" 2>&1; then
    status=FAILED
  fi
  rm -rf "$scratch"
  echo "$status" >"build/fuzz/$name.status"
}

running=0
for entry in "${selected[@]}"; do
  IFS=$'\t' read -r name exe args <<<"$entry"
  rm -f "build/fuzz/$name.status"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$(( running - 1 ))
  fi
  run_target "$name" "$exe" "$args" &
  running=$(( running + 1 ))
done
wait || true

failed=0
summary=()
for entry in "${selected[@]}"; do
  IFS=$'\t' read -r name exe args <<<"$entry"
  log="build/fuzz/$name.log"
  status=$(cat "build/fuzz/$name.status" 2>/dev/null || echo FAILED)
  if [ "$status" != ok ]; then
    failed=1
    echo "fuzz target $name failed:"
    tail -n 60 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  # Coverage once the seeds are loaded, and at the end of the run.
  seeded=$(sed -n 's/.*INITED.* cov: \([0-9]*\).*/\1/p' "$log" | head -n 1)
  final=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  summary+=("$(printf '%-22s %12s %12s %12s  %s' "$name" "${runs:-?}" "${seeded:-?}" "${final:-?}" "$status")")
done
printf '%-22s %12s %12s %12s  %s\n' target executions "seed cov" "final cov" result
printf '%s\n' "${summary[@]}"
exit $failed
