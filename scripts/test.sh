#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: optimised, then under the sanitizers.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
./scripts/bootstrap.sh

jobs=$(nproc)
for preset in default asan; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# The fuzz targets, a few seconds each, so that they stay built and working; scripts/fuzz.sh
# runs them for longer.
for preset in fuzz fuzz-asan; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ./scripts/fuzz.sh 3 "build-$preset"
done
