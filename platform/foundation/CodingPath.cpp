/*
 * Turns a chain of CodingPathLink frames into a CodingPath, and a path into text for messages.
 */
#include "platform/foundation/CodingPath.h"

#include <algorithm>

namespace foundation {

std::string describe(const CodingPath& path) {
  if (path.empty()) return "the top level";
  std::string text;
  for (const auto& element : path) {
    if (const auto* index = std::get_if<std::size_t>(&element)) {
      text += '[' + std::to_string(*index) + ']';
    } else {
      // A dot goes only between steps: items, 2, url gives "items[2].url".
      if (!text.empty()) text += '.';
      text += std::get<std::string>(element);
    }
  }
  return text;
}

// Walks from the innermost link outwards, hence the reversal; keys are copied so the path outlives
// the frames.
CodingPath CodingPathLink::materialize(const CodingPathLink* last) {
  CodingPath path;
  for (const CodingPathLink* link = last; link != nullptr; link = link->parent_) {
    if (link->isIndex_)
      path.emplace_back(link->index_);
    else
      path.emplace_back(std::string(link->key_));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace foundation
