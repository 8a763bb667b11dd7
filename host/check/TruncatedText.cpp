/*
 * Picks, among a picture's truncated texts, the one with the largest hidden share, and reports how
 * many characters it shows. The first of equals is kept.
 */
#include "host/check/TruncatedText.h"

#include <algorithm>

#include "host/check/TextLength.h"

namespace host::check {
namespace {

// The characters of the text its lines show, the ellipsis left out.
std::size_t shownCharacters(const render::DrawnText& text) {
  std::size_t shown = 0;
  for (const std::string& line : text.lines) shown += characterCount(line);
  // One character is taken off for the ellipsis; the test for zero keeps the unsigned count from
  // wrapping.
  return shown > 0 ? shown - 1 : 0;
}

std::optional<Observation> observe(const CheckedPicture& picture) {
  std::optional<Observation> worst;
  for (const render::DrawnText& text : picture.result.texts) {
    if (!text.truncated) continue;
    const std::size_t length = characterCount(text.text);
    const std::size_t shown = std::min(shownCharacters(text), length);
    // With 15 of 20 characters shown this is 1 - 15 / 20 = 0.25. An empty text counts as 0, which
    // avoids dividing by zero.
    const double hidden = length == 0 ? 0 : 1 - double(shown) / double(length);
    if (worst && worst->badness >= hidden) continue;
    worst = Observation{
        "shows " + std::to_string(shown) + " of its " + std::to_string(length) + " characters",
        hidden};
  }
  return worst;
}

}  // namespace

const PictureRule kTruncatedText{
    {"text-truncated", Severity::warning, "Text cut short",
     "The phone ends the text with an ellipsis where its lines run out: the user reads only its "
     "start."},
    &observe};

}  // namespace host::check
