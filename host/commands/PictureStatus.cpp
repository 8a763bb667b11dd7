/*
 * Gathers the notices shown beside a picture: printed lines first, then the error, the texts cut
 * short and the remaining warnings. The response must be set, as it is dereferenced unchecked.
 */
#include "host/commands/PictureStatus.h"

#include <algorithm>

#include "terminal/Excerpt.h"

namespace host {

std::vector<std::string> cardNotices(const DrawnPicture& drawn) {
  std::vector<std::string> notices;
  for (const auto& line : drawn.response->standardOutput)
    notices.push_back("the extension said: " + line);
  const std::vector<std::string> fonts = fontNotices(drawn);
  if (drawn.error) notices.push_back(*drawn.error);
  for (const auto& text : drawn.rendering.result.texts)
    if (text.truncated) notices.push_back("cut short: " + terminal::excerpt(text.text));
  // A warning equal to a font line is left out here.
  for (const auto& warning : drawn.warnings)
    if (std::ranges::find(fonts, warning) == fonts.end()) notices.push_back(warning);
  return notices;
}

std::vector<std::string> fontNotices(const DrawnPicture& drawn) {
  return drawn.rendering.result.fontSubstitutions;
}

}  // namespace host
