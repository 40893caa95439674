#!/usr/bin/env bash
# Line coverage of the main road: builds the runner with gcc's --coverage in build/coverage (an
# unoptimised build of its own without debug information, no tests, no benchmarks), runs the road on a fresh root as ./run.sh
# does (arguments go to the runner, e.g. --seed 3 or --offline) and prints the lines run per
# module, the development server counted apart, and the game-facing source files with no line
# run. Not part of CI; no floor is enforced.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
dir=build/coverage
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
echo "Configuring the coverage build..." >&2
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc \
  -DCMAKE_CXX_FLAGS="-O0 --coverage" -DCMAKE_C_FLAGS="-O0 --coverage" -DCMAKE_EXE_LINKER_FLAGS=--coverage \
  -DVANTOR_BUILD_TESTS=OFF -DVANTOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target vantor_client_run >&2
# Only this run's counts: earlier runs' data files would add up.
find "$dir" -name '*.gcda' -delete
rm -rf "$dir/run"
status=0
"$dir/client/vantor_client_run" --quiet --root "$dir/run" "$@" || status=$?
echo "road run: exit status $status" >&2
python3 scripts/road-coverage.py "$dir" .
exit "$status"
