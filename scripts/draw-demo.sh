#!/usr/bin/env bash
# Draws the demo with the programs in BIN into OUT (emptied first), from suites of its own: each
# widget and SOS preview in both families, the gallery, and the drawing rules' cases, all with
# the random SEED, so that two runs draw the same bytes. GROUP is the extension's app group.
set -euo pipefail
if [[ $# -ne 4 ]]; then
  echo "usage: $0 BIN GROUP OUT SEED" >&2
  exit 2
fi
bin="$1" group="$2" out="$3" seed="$4"

groups="$out/groups"  # the demo's own suite, never the user's
rm -rf "$out"
mkdir -p "$groups"

defaults=("$bin/defaults" --groups "$groups")
widgethost=("$bin/widgethost" --groups "$groups" --seed "$seed")

"${defaults[@]}" write "$group" TechniqueData -data-file - <<'JSON'
[
  {"id": "1", "text": "If I notice signs of anger, then I take a conscious, deep breath.",
   "color": "#CDF1FF", "url": "tovel-technique-widget://1"},
  {"id": "2", "text": "I am allowed to take up space.",
   "color": "#CDF1FF", "url": "tovel-technique-widget://2"},
  {"id": "3", "text": "When my shoulders tense, then I drop them and exhale slowly.",
   "color": "#CDF1FF", "url": "tovel-technique-widget://3"}
]
JSON

for kind in TovelWidgets EmotionResolverWidget; do
  for family in systemSmall systemMedium; do
    "${widgethost[@]}" render "$kind" --family "$family" --request timeline \
      --out "$out/$kind-$family.png"
  done
done

# The SOS views, which no widget registers, through the extension's preview build.
for preview in SOSWidget SOSWidgetNoText; do
  for family in systemSmall systemMedium; do
    "${widgethost[@]}" render --preview "$preview" --family "$family" --out "$out/$preview-$family.png"
  done
done

# Read only, so that the page shows the timeline the suite above gives beside the snapshots,
# and drawing it moves no background counter.
"${widgethost[@]}" --read-only gallery --out "$out/gallery"

# The drawing rules, each shown by one technique in a suite of its own: the tinted home screen
# in a light and a dark tint, emoji sequences, Thai, Hebrew, Arabic with English in it, and an
# English text cut short in an Arabic locale.
cases="$out/cases"
mkdir -p "$cases/groups"
drawCase() {  # NAME TEXT "PHONE SETTINGS" "RENDER OPTIONS"
  local settings options
  read -r -a settings <<<"$3"
  read -r -a options <<<"$4"
  printf '[{"id": "1", "text": "%s", "color": "#CDF1FF", "url": "tovel-technique-widget://1"}]' \
    "$2" | "$bin/defaults" --groups "$cases/groups" write "$group" TechniqueData -data-file -
  "$bin/widgethost" --groups "$cases/groups" --seed "$seed" "${settings[@]}" render TovelWidgets \
    --family systemMedium "${options[@]}" --out "$cases/$1.png"
}
drawCase tinted-light "I am allowed to take up space." "" "--mode accented --tint #9ECCF7"
drawCase tinted-dark "I am allowed to take up space." "" "--mode accented --tint #1F3A6B"
drawCase emoji "Breathe ❤️ ☀️ ✔️ 1️⃣ 👩‍👩‍👧 🏳️‍🌈 👍🏽" "" ""
drawCase thai "เมื่อรู้สึกเครียด ฉันจะหายใจเข้าลึก ๆ" "" ""
drawCase hebrew "כשאני מרגיש לחץ, אני עוצר ונושם לאט." "--locale he" ""
drawCase arabic-english "عندما أشعر بالتوتر أقول: I am enough. ثم أتنفس (3 مرات)." "--locale ar" ""
drawCase english-in-arabic "When the day feels heavy and every small task piles on the last one, \
I stop, put both feet on the floor, breathe in for four counts and out for six, and remind \
myself that I only need to take the next small step." "--locale ar" ""

echo
echo "Seed:     $seed (the same seed draws the same pictures; ./scripts/demo.sh --seed N picks otherwise)"
echo "Pictures: $out/*.png (each widget's timeline from the demo's techniques, and the SOS previews)"
echo "Gallery:  $out/gallery/index.html (the snapshots, and the current timeline from the demo's techniques)"
echo "Cases:    $cases/*.png (the tinted home screen, emoji, Thai, Hebrew, Arabic with English, a cut English text in Arabic)"
