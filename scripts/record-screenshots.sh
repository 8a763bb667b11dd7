#!/usr/bin/env bash
# Records the screenshot test's golden sets (tests/screenshots/golden/*) afresh with this
# tree's widgets, after a change that is meant to alter how they look. Review the pictures,
# then commit them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset default >/dev/null
cmake --build --preset demo
./tests/screenshots/screenshots.sh record build/bin/widgethost build/bin/defaults \
  tests/screenshots/golden
