#!/usr/bin/env bash
# The path check passes on the tree's documents, and fails in a scratch copy on each kind of
# path that names nothing: a made-up file in inline code, one alternative of a {a,b} group, a
# word of a fenced command, a glob that matches nothing and a link relative to its page.
set -euo pipefail
src="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
check="$src/scripts/check-doc-paths.py"

python3 "$check" --root "$src"

# A copy of the documents over the tree's top-level folders and the files the documents name.
mkdir -p "$scratch/tree"
tar -C "$src" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch/tree" -xf -
tree="$scratch/tree"
python3 "$check" --root "$tree" >/dev/null

expect_failure() {  # <page> <text added> <path the report must name>
  cp "$tree/$1" "$scratch/saved"
  printf '%s\n' "$2" >> "$tree/$1"
  local line; line=$(wc -l < "$tree/$1")
  if out=$(python3 "$check" --root "$tree" 2>&1); then
    echo "the check passed on '$2' in $1:"; echo "$out"; exit 1
  fi
  grep -qxF -- "  $1:$line: $3" <<<"$out" || { echo "the report on '$2' lacks '$1:$line: $3':"; echo "$out"; exit 1; }
  cp "$scratch/saved" "$tree/$1"
}

expect_failure README.md 'See `tools/devserver/src/NoSuchFile.cpp`.' tools/devserver/src/NoSuchFile.cpp
expect_failure ARCHITECTURE.md 'The sources `engine/{src,nowhere}/`.' engine/nowhere/
expect_failure docs/testing.md $'\n    scripts/no-such-script.sh --all' scripts/no-such-script.sh   # an indented block
expect_failure docs/testing.md 'Benchmarks: `bench/*/NoSuch*.cpp`.' 'bench/*/NoSuch*.cpp'
expect_failure docs/servers.md 'See [the demo](no-such-page.md).' no-such-page.md

# A fenced block is read as commands: the word is checked, not the whole line.
cp "$tree/docs/testing.md" "$scratch/saved"
printf '```\nscripts/nowhere.sh\n```\n' >> "$tree/docs/testing.md"
out=$(python3 "$check" --root "$tree" 2>&1) && { echo "a fenced command naming nothing passed"; exit 1; }
grep -qF 'scripts/nowhere.sh' <<<"$out" || { echo "fenced path not named:"; echo "$out"; exit 1; }
cp "$scratch/saved" "$tree/docs/testing.md"

# ARCHITECTURE.md shows the layer table of scripts/layers.txt: a seam or a layer's folder the
# table gains and the document lacks fails, and so does a seam the document changes.
expect_table_failure() {  # <what> <text the report must hold>
  if out=$(python3 "$check" --root "$tree" 2>&1); then
    echo "the check passed on $1:"; echo "$out"; exit 1
  fi
  grep -qF -- "$2" <<<"$out" || { echo "the report on $1 lacks '$2':"; echo "$out"; exit 1; }
  cp "$scratch/layers" "$tree/scripts/layers.txt"; cp "$scratch/architecture" "$tree/ARCHITECTURE.md"
}
cp "$tree/scripts/layers.txt" "$scratch/layers"; cp "$tree/ARCHITECTURE.md" "$scratch/architecture"
echo 'seam fuzz/ -> client/Game.h: a reason' >> "$tree/scripts/layers.txt"
expect_table_failure "a seam the document lacks" 'which has here: seam fuzz/ -> client/Game.h: a reason'
sed -i 's/^layer 3 foundation: app staticdata$/layer 3 foundation: app staticdata data/' "$tree/scripts/layers.txt"
expect_table_failure "a folder the document's layer lacks" 'layer 3 foundation lacks data/'
sed -i 's/a scene light loads through the running game.s resource layer/a scene light loads/' "$tree/ARCHITECTURE.md"
expect_table_failure "a seam's reason changed in the document" 'which has here: seam encounters/src/scene/SceneLight.cpp'

# Built outputs, placeholders, words outside the tree's folders and existing paths pass.
printf '%s\n' '`build/default/run/persistent/log.txt`, `<root>/persistent/log.txt`, `prefab/character/hero_dj.ab`,' \
  '`data/bundles/{prefab,shared}/`, `tools/devserver/include/devserver/Control.h`, [up](../README.md)' \
  >> "$tree/docs/testing.md"
python3 "$check" --root "$tree" >/dev/null
