#!/usr/bin/env bash
# Installs what is missing, builds, and runs the client headless. Arguments go to the client
# (see ./run.sh --help once built). The build's progress and errors go to standard error, so
# standard output is the client's own.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh >&2
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
scripts/configure.sh default
cmake --build --preset default -j "$jobs" --target vantor_client_run >&2
exec build/default/client/vantor_client_run "$@"
