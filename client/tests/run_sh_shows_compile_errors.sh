#!/usr/bin/env bash
# A scratch project with the real run.sh and one broken source: run.sh fails and shows the
# compiler's error with the file and line.
set -euo pipefail
src="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/client"
cp "$src/run.sh" "$src/CMakePresets.json" "$scratch/"
cp "$src/scripts/install-deps.sh" "$src/scripts/configure.sh" "$scratch/scripts/"
cat > "$scratch/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Scratch C CXX)
add_subdirectory(client)
CMAKE
echo 'add_executable(vantor_client_run broken.cpp)' > "$scratch/client/CMakeLists.txt"
printf 'int main() {\n    return undeclared_name;\n}\n' > "$scratch/client/broken.cpp"
if out=$("$scratch/run.sh" 2>&1); then
  echo "run.sh succeeded on a broken source:"; echo "$out"; exit 1
fi
if ! grep -q "broken.cpp:2:[0-9]*: error: .*undeclared_name" <<<"$out"; then
  echo "run.sh did not show the compiler's error with its file and line:"; echo "$out"; exit 1
fi
