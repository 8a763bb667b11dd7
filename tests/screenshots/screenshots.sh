#!/usr/bin/env bash
# The project's own screenshot sets: the real extension's widgets on one small device, each set
# drawn from a suite that holds its techniques file, in its own settings.
#
#   screenshots.sh WIDGETHOST DEFAULTS GOLDEN WORK  compares a copy of each set in WORK/SET
#
# It works on copies so that the reports and diffs land in WORK, never in the source tree. With
# TOVEL_UPDATE_GOLDEN set (as scripts/update-goldens.sh sets it) it first draws every set into
# GOLDEN/SET afresh.
set -euo pipefail

readonly kDevice=375x667
readonly kTolerance=0

# Each set: its folder, its techniques file, the settings it is drawn in (the phone's settings
# before the command, record's options after it). verify reads the settings from the manifest.
readonly kSets=(
  # The white tint the phone starts with: the technique widget's picture a flat white
  # silhouette, its white text lost on it.
  "widgets|techniques.json||"
  # Emoji sequences, tinted light.
  "emoji|techniques-emoji.json||--tint #9ECCF7"
  # Thai, tinted dark.
  "thai|techniques-thai.json||--tint #1F3A6B"
  "hebrew|techniques-hebrew.json|--locale he|"
  # An English sentence inside an Arabic one.
  "arabic-english|techniques-arabic-english.json|--locale ar|"
  # An English text cut short in a right-to-left locale: its ellipsis on the right.
  "english-in-arabic|techniques-english-long.json|--locale ar|"
)

if [[ $# -ne 4 ]]; then
  echo "usage: screenshots.sh WIDGETHOST DEFAULTS GOLDEN WORK" >&2
  exit 2
fi
widgethost="$1" defaults="$2" golden="$3" work="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
groups="$(mktemp -d)"
trap 'rm -rf "$groups"' EXIT
rm -rf "$work"

failed=()
for set in "${kSets[@]}"; do
  IFS='|' read -r name techniques settings options <<<"$set"
  read -r -a settings <<<"$settings"
  read -r -a options <<<"$options"
  rm -rf "${groups:?}"/*
  "$defaults" --groups "$groups" write group.app.tovel.shared TechniqueData \
    -data-file "$here/$techniques"
  if [[ -n "${TOVEL_UPDATE_GOLDEN:-}" ]]; then
    mkdir -p "$golden/$name"
    rm -f "$golden/$name"/*.png "$golden/$name/manifest.json"
    "$widgethost" --groups "$groups" "${settings[@]}" record "$golden/$name" \
      --devices "$kDevice" "${options[@]}"
  fi
  mkdir -p "$work/$name"
  cp "$golden/$name"/*.png "$golden/$name/manifest.json" "$work/$name/"
  "$widgethost" --groups "$groups" verify "$work/$name" --tolerance "$kTolerance" ||
    failed+=("$work/$name/index.html")
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "The widgets no longer draw as recorded; see ${failed[*]}."
  echo "If the change is meant, draw the goldens again: ./scripts/update-goldens.sh"
  exit 1
fi
