#!/usr/bin/env bash
# The project's own screenshot set: the real extension's widgets on one small device, drawn
# from a suite that holds techniques.json.
#
#   screenshots.sh record WIDGETHOST DEFAULTS GOLDEN       draws the set into GOLDEN afresh
#   screenshots.sh verify WIDGETHOST DEFAULTS GOLDEN WORK  compares a copy of GOLDEN in WORK
#
# verify works on a copy so that its report and diffs land in WORK, never in the source tree.
set -euo pipefail

readonly kDevice=375x667
readonly kTolerance=0

mode="$1" widgethost="$2" defaults="$3" golden="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
groups="$(mktemp -d)"
trap 'rm -rf "$groups"' EXIT
"$defaults" --groups "$groups" write group.app.tovel.shared TechniqueData \
  -data-file "$here/techniques.json"

case "$mode" in
  record)
    mkdir -p "$golden"
    rm -f "$golden"/*.png "$golden/manifest.json"
    "$widgethost" --groups "$groups" record "$golden" --devices "$kDevice"
    ;;
  verify)
    work="$5"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$golden"/*.png "$golden/manifest.json" "$work/"
    if ! "$widgethost" --groups "$groups" verify "$work" --tolerance "$kTolerance"; then
      echo "The widgets no longer draw as recorded; see $work/index.html."
      echo "If the change is meant, record again: ./scripts/record-screenshots.sh"
      exit 1
    fi
    ;;
  *)
    echo "usage: screenshots.sh record|verify WIDGETHOST DEFAULTS GOLDEN [WORK]" >&2
    exit 2
    ;;
esac
