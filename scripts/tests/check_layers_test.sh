#!/usr/bin/env bash
# The layering check passes on the tree, and fails in a scratch copy on a deliberately upward
# include, on an include no seam covers any more, and on a seam that covers nothing.
set -euo pipefail
src="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fresh_copy() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"
  tar -C "$src" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch/tree" -xf -
}
expect_failure() {  # <what> <text the report must hold>
  if out=$(python3 "$scratch/tree/scripts/check-layers.py" --root "$scratch/tree" 2>&1); then
    echo "the check passed on $1:"; echo "$out"; exit 1
  fi
  grep -qF -- "$2" <<<"$out" || { echo "the check's report on $1 lacks '$2':"; echo "$out"; exit 1; }
}

python3 "$src/scripts/check-layers.py" --root "$src"

fresh_copy
printf '#include "client/Game.h"\n' >> "$scratch/tree/engine/src/Console.cpp"
expect_failure "an engine source including the entry" \
  'engine/src/Console.cpp:'

fresh_copy
printf '#include "presentation/audio/AudioEngine.h"\n' >> "$scratch/tree/staticdata/src/ConfigManager.cpp"
expect_failure "static data including a game subsystem" 'from layer 3 (foundation)'

fresh_copy
sed -i '/^seam encounters\/src\/scene\/SceneLight.cpp/d' "$scratch/tree/scripts/layers.txt"
expect_failure "a seam taken off the table" 'encounters/src/scene/SceneLight.cpp:'

fresh_copy
echo 'seam platform/src/ -> client/: no such include' >> "$scratch/tree/scripts/layers.txt"
expect_failure "a seam that covers nothing" "covers no include"

# The game subsystems may include each other, and tests may include the test support.
fresh_copy
printf '#include "presentation/audio/AudioEngine.h"\n' >> "$scratch/tree/network/src/NetManager.cpp"
printf '#include "testsupport/EngineTest.h"\n' >> "$scratch/tree/platform/tests/SoundEngineTest.cpp"
python3 "$scratch/tree/scripts/check-layers.py" --root "$scratch/tree" >/dev/null
