/*
 * Reports the code points a picture had no glyph for, all named in one observation. An empty list
 * gives none; otherwise badness is the list's length, so the picture that lacks more characters
 * ranks worse.
 */
#include "host/check/MissingGlyph.h"

#include <vector>

#include "host/render/CodePoint.h"
#include "terminal/Joined.h"

namespace host::check {
namespace {

std::optional<Observation> observe(const CheckedPicture& picture) {
  const std::vector<char32_t>& missing = picture.result.missingGlyphs;
  if (missing.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (char32_t codePoint : missing) names.push_back(render::codePointName(codePoint));
  return Observation{"no glyph for " + terminal::joined(names, ", "), double(missing.size())};
}

}  // namespace

const PictureRule kMissingGlyph{
    {"missing-glyph", Severity::error, "Character drawn as a box",
     "No font on the phone has a glyph for a character of the text, so the phone draws a box in "
     "its place."},
    &observe};

}  // namespace host::check
