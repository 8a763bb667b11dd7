#!/usr/bin/env bash
# The project's own screenshot set: the real extension's widgets on one small device, drawn
# from a suite that holds techniques.json.
#
#   screenshots.sh WIDGETHOST DEFAULTS GOLDEN WORK  compares a copy of GOLDEN in WORK
#
# It works on a copy so that its report and diffs land in WORK, never in the source tree. With
# TOVEL_UPDATE_GOLDEN set (as scripts/update-goldens.sh sets it) it first draws the set into
# GOLDEN afresh.
set -euo pipefail

readonly kDevice=375x667
readonly kTolerance=0

if [[ $# -ne 4 ]]; then
  echo "usage: screenshots.sh WIDGETHOST DEFAULTS GOLDEN WORK" >&2
  exit 2
fi
widgethost="$1" defaults="$2" golden="$3" work="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
groups="$(mktemp -d)"
trap 'rm -rf "$groups"' EXIT
"$defaults" --groups "$groups" write group.app.tovel.shared TechniqueData \
  -data-file "$here/techniques.json"

if [[ -n "${TOVEL_UPDATE_GOLDEN:-}" ]]; then
  mkdir -p "$golden"
  rm -f "$golden"/*.png "$golden/manifest.json"
  "$widgethost" --groups "$groups" record "$golden" --devices "$kDevice"
fi

rm -rf "$work"
mkdir -p "$work"
cp "$golden"/*.png "$golden/manifest.json" "$work/"
if ! "$widgethost" --groups "$groups" verify "$work" --tolerance "$kTolerance"; then
  echo "The widgets no longer draw as recorded; see $work/index.html."
  echo "If the change is meant, draw the goldens again: ./scripts/update-goldens.sh"
  exit 1
fi
