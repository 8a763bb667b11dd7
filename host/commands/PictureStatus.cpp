#include "host/commands/PictureStatus.h"

#include <algorithm>
#include <iterator>

#include "host/output/PictureNotes.h"

namespace host {

std::vector<std::string> cardNotices(const DrawnPicture& drawn) {
  std::vector<std::string> notices;
  for (const auto& line : drawn.response->standardOutput)
    notices.push_back("the extension said: " + line);
  if (drawn.error) notices.push_back(*drawn.error);
  std::ranges::copy(notesOf(drawn.warnings, drawn.rendering.result).card,
                    std::back_inserter(notices));
  return notices;
}

std::vector<std::string> fontNotices(const DrawnPicture& drawn) {
  return notesOf(drawn.warnings, drawn.rendering.result).page;
}

}  // namespace host
