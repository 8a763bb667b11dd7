#!/usr/bin/env bash
# Installs what is missing, builds, and draws the demo into build/demo (scripts/draw-demo.sh):
# both widgets and both SOS previews in both families through the host, the gallery of a few
# techniques, and the drawing rules' cases. `--seed N` picks the calming tools otherwise; every
# run with the same seed draws the same pictures.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seed=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seed) seed="${2:?--seed needs a number}"; shift 2 ;;
    *) echo "usage: $0 [--seed N]" >&2; exit 2 ;;
  esac
done

./scripts/bootstrap.sh
cmake --preset default >/dev/null
# Only the extension (and its preview build), its assets, the two programs and the host's
# drawing module: no tests, no benchmarks.
cmake --build --preset demo -j "$(nproc)"

group=$(sed -n 's/^APP_GROUP_IDENTIFIER:STRING=//p' build/CMakeCache.txt)
./scripts/draw-demo.sh build/bin "$group" "$PWD/build/demo" "$seed"
