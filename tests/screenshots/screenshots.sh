#!/usr/bin/env bash
# The project's own screenshot sets: the real extension's widgets on one small device, each set
# drawn from a suite that holds its techniques file, in its own settings.
#
#   screenshots.sh record WIDGETHOST DEFAULTS GOLDEN       draws every set into GOLDEN/SET afresh
#   screenshots.sh verify WIDGETHOST DEFAULTS GOLDEN WORK  compares a copy of each in WORK/SET
#
# verify works on copies so that the reports and diffs land in WORK, never in the source tree.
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

mode="$1" widgethost="$2" defaults="$3" golden="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
groups="$(mktemp -d)"
trap 'rm -rf "$groups"' EXIT

case "$mode" in
  record) ;;
  verify) work="$5" && rm -rf "$work" ;;
  *)
    echo "usage: screenshots.sh record|verify WIDGETHOST DEFAULTS GOLDEN [WORK]" >&2
    exit 2
    ;;
esac

failed=()
for set in "${kSets[@]}"; do
  IFS='|' read -r name techniques settings options <<<"$set"
  read -r -a settings <<<"$settings"
  read -r -a options <<<"$options"
  rm -rf "${groups:?}"/*
  "$defaults" --groups "$groups" write group.app.tovel.shared TechniqueData \
    -data-file "$here/$techniques"
  if [[ "$mode" == record ]]; then
    mkdir -p "$golden/$name"
    rm -f "$golden/$name"/*.png "$golden/$name/manifest.json"
    "$widgethost" --groups "$groups" "${settings[@]}" record "$golden/$name" \
      --devices "$kDevice" "${options[@]}"
  else
    mkdir -p "$work/$name"
    cp "$golden/$name"/*.png "$golden/$name/manifest.json" "$work/$name/"
    "$widgethost" --groups "$groups" verify "$work/$name" --tolerance "$kTolerance" ||
      failed+=("$work/$name/index.html")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "The widgets no longer draw as recorded; see ${failed[*]}."
  echo "If the change is meant, record again: ./scripts/record-screenshots.sh"
  exit 1
fi
