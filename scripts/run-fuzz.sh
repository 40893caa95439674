#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (default 90), several at a
# time with one core each: FUZZ_JOBS at once (default: the cores less two, at least 1, at most
# 6, so the machine keeps room for itself; FUZZ_JOBS is capped the same way). For a longer local run raise it, e.g.
#   FUZZ_SECONDS=600 scripts/run-fuzz.sh
# Arguments name targets to run (default: all). Each target starts from its seeds alone (readable
# ones beside it in fuzz/, generated ones in build/fuzz/fuzz/seeds/), so the coverage it reports
# once they are loaded is theirs; what it finds goes to build/fuzz/corpus/<target>, which
# FUZZ_KEEP_CORPUS=1 keeps for the next run.
#
# The run fails when a target registered in fuzz/ (a vantor_fuzz_target call) was not built,
# or when a target fails. Every input that broke a target (crash, timeout, leak, out of memory)
# is copied to FUZZ_OUT (default build/fuzz/findings) as <target>/<input>, beside a
# <input>.sh holding the one command that reproduces it, and the target's log.
#
# FUZZ_SELF_TEST=1 runs, in place of the registered targets, one that breaks on its own seed:
# the run must fail and leave that input and its command in FUZZ_OUT (docs/testing.md).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds="${FUZZ_SECONDS:-90}"
cores=$(nproc)
jobs="${FUZZ_JOBS:-$(( cores - 2 ))}"
[ "$jobs" -le 6 ] || jobs=6
[ "$jobs" -ge 1 ] || jobs=1
out="${FUZZ_OUT:-build/fuzz/findings}"
case "$out" in /*) ;; *) out="$root/$out" ;; esac
build_jobs="${FUZZ_BUILD_JOBS:-$(( cores > 8 ? 8 : cores ))}"

# The sanitizer settings of every run and of every reproducing command, in this one place.
sanitizer_env=(
  # A leak is a finding: the fuzzer checks each input that allocates more than it frees.
  ASAN_OPTIONS=detect_leaks=1
  # The stack tells which reader it was; the build makes undefined behaviour fatal already
  # (-fno-sanitize-recover), halt_on_error keeps it so for a binary built without that flag.
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$build_jobs"
if [ "${FUZZ_SELF_TEST:-0}" = 1 ]; then
  list=build/fuzz/fuzz-selftest.txt
else
  list=build/fuzz/fuzz-targets.txt
  # The registrations are the expected list: a target whose registration was skipped (a library
  # it needs was left out) or whose executable is missing fails the run.
  registered=$(grep -rhoE --include=CMakeLists.txt '^[[:space:]]*vantor_fuzz_target\([[:space:]]*[A-Za-z0-9_]+' fuzz \
    | sed -E 's/.*\([[:space:]]*//' | sort -u)
  missing=()
  for name in $registered; do
    exe=$(cat "$list" build/fuzz/fuzz-selftest.txt 2>/dev/null | awk -F'\t' -v n="$name" '$1 == n { print $2 }')
    [ -n "$exe" ] && [ -x "$exe" ] || missing+=("$name")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "registered fuzz targets that were not built: ${missing[*]}"
    exit 1
  fi
fi
[ -s "$list" ] || { echo "no fuzz targets in $list"; exit 1; }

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

# Keeps each input that broke the target, with the command that runs the target on it alone.
keep_findings() {
  local name=$1 exe=$2 log=$3
  shift 3
  local flags=() a
  for a in "$@"; do [[ $a == -* ]] && flags+=("$a"); done
  local found=0 input
  for input in "build/fuzz/artifacts/$name-"*; do
    [ -f "$input" ] || continue
    case "${input##*/}" in "$name-"crash-* | "$name-"timeout-* | "$name-"leak-* | "$name-"oom-*) ;; *) continue ;; esac
    mkdir -p "$out/$name"
    local kept="$out/$name/${input##*/}"
    mv "$input" "$kept"
    {
      echo "#!/bin/sh"
      echo "# Runs $name once on this input, with the fuzz run's sanitizer settings."
      printf 'cd %q && env' "$root"
      printf ' %q' "${sanitizer_env[@]}" "$exe" "${flags[@]}" "$kept"
      echo
    } >"$kept.sh"
    chmod +x "$kept.sh"
    found=1
  done
  [ "$found" = 0 ] || cp "$log" "$out/$name/"
}

# One target's run; its outcome goes to build/fuzz/<name>.status.
run_target() {
  local name=$1 exe=$2 args=$3
  local corpus="build/fuzz/corpus/$name" log="build/fuzz/$name.log"
  [ "${FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$corpus"
  mkdir -p "$corpus"
  rm -f "build/fuzz/artifacts/$name-"*
  rm -rf "${out:?}/$name"
  # The target's own flags and its seed folders.
  local target_args
  IFS=$'\t' read -r -a target_args <<<"$args"
  local scratch="$scratch_root/vantor-fuzz-$name-$$"
  local status=ok
  if ! env VANTOR_FUZZ_SCRATCH="$scratch" "${sanitizer_env[@]}" \
      "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${target_args[@]}" >"$log" 2>&1; then
    status=FAILED
  fi
  rm -rf "$scratch"
  keep_findings "$name" "$exe" "$log" "${target_args[@]}"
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
    for cmd in "$out/$name/"*.sh; do
      [ -f "$cmd" ] && echo "kept ${cmd%.sh}; reproduce: $cmd"
    done
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  # Coverage once the seeds are loaded, and at the end of the run.
  seeded=$(sed -n 's/.*INITED.* cov: \([0-9]*\).*/\1/p' "$log" | head -n 1)
  final=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  summary+=("$(printf '%-26s %12s %12s %12s  %s' "$name" "${runs:-?}" "${seeded:-?}" "${final:-?}" "$status")")
done
printf '%-26s %12s %12s %12s  %s\n' target executions "seed cov" "final cov" result
printf '%s\n' "${summary[@]}"
exit $failed
