#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Usage: ./test.sh [preset] [ctest args...]
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-default}"
[ $# -gt 0 ] && shift
scripts/install-deps.sh
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
scripts/configure.sh "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"
