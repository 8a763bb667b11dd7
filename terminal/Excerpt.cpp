#include "terminal/Excerpt.h"

#include <algorithm>

#include "terminal/TerminalText.h"
#include "terminal/UTF8Sequence.h"

namespace terminal {
namespace {

// The start of `text` within `length` bytes; a sequence that would straddle the cut is left out
// whole, so that no broken character is shown for one that was sound.
std::string_view head(std::string_view text, std::size_t length) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step = std::max<std::size_t>(validSequenceLength(text, end), 1);
    if (end + step > length) break;
    end += step;
  }
  return text.substr(0, end);
}

std::string sizeNote(std::size_t size) {
  return " (" + std::to_string(size) + " bytes)";
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t length) {
  if (text.size() <= length) return terminalSafe(text);
  return terminalSafe(head(text, length)) + "..." + sizeNote(text.size());
}

std::string quoted(std::string_view text, std::size_t length) {
  if (text.size() <= length) return "\"" + terminalSafe(text) + "\"";
  return "\"" + terminalSafe(head(text, length)) + "...\"" + sizeNote(text.size());
}

}  // namespace terminal
