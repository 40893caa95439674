#!/usr/bin/env bash
# Configures a preset quietly; when configuring fails, its whole output goes to standard error.
set -uo pipefail
preset="$1"
echo "Configuring the $preset build..." >&2
if ! output=$(cmake --preset "$preset" 2>&1); then
  printf '%s\n' "$output" >&2
  echo "Configuring the $preset build failed." >&2
  exit 1
fi
