#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the sources of the clang build's compile
# database; exit status 1 on any finding. With arguments, only the sources whose paths match
# one of them (regular expressions, e.g. platform/foundation technique).
#
#   scripts/tidy.sh [path-pattern...]      (TIDY_JOBS=N: N at a time, else one per core)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-clang"
if [[ ! -f "$build/compile_commands.json" ]]; then
  cmake --preset clang >/dev/null
fi
# The include roots are made at configure time; the sources need nothing built.
patterns=("$@")
[[ ${#patterns[@]} -gt 0 ]] || patterns=("")
# The sources the build generates (the page's files) are left out: they are data, not code.
filter="$root/(?!build[^/]*/)($(IFS='|'; echo "${patterns[*]}"))"
run-clang-tidy -quiet -j "${TIDY_JOBS:-$(nproc)}" -p "$build" "$filter"
