#!/usr/bin/env bash
# Draws every golden picture afresh with this tree's renderer and widgets, after a change that is
# meant to alter how they look: the render tests' pictures (tests/host/render_engine/golden) and the
# screenshot set (tests/screenshots/golden). Review the pictures, then commit them.
#
# Both tests honour TOVEL_UPDATE_GOLDEN: when it is set, each writes its goldens and then
# compares with them, so a run that passes has goldens that verify.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset default >/dev/null
cmake --build --preset demo
cmake --build --preset default --target render_tests
TOVEL_UPDATE_GOLDEN=1 ctest --preset default --no-tests=error \
  -R '^(RenderTest\.PicturesMatchTheirGoldens|screenshots)$'
