#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client headless. Arguments go to the client
# (see ./run.sh --help once built).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target vantor_client_run >/dev/null
exec build/default/app/entry/vantor_client_run "$@"
