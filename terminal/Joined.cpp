/*
 * Appends the items to one string in their order; an empty list gives an empty string.
 */
#include "terminal/Joined.h"

namespace terminal {

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : std::string(separator)) + item;
  return text;
}

}  // namespace terminal
