#include "platform/foundation/JSONArrayDecoder.h"

#include <algorithm>
#include <cstring>

namespace foundation::jsonDecoding {
namespace {

bool isWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text between the brackets of a text that is `[` ... `]` with nothing but whitespace
// around; none for any other.
std::optional<std::string_view> itemsOf(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), isWhitespace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isWhitespace).base();
  if (last - first < 2 || *first != '[' || *(last - 1) != ']') return std::nullopt;
  return std::string_view(first + 1, last - 1);
}

// Where the string whose opening quote is at `quote` ends: its closing quote, or the end.
std::size_t endOfString(std::string_view text, std::size_t quote) {
  for (std::size_t at = quote + 1; at < text.size(); ++at) {
    const void* found = std::memchr(text.data() + at, '"', text.size() - at);
    if (!found) break;
    at = std::size_t(static_cast<const char*>(found) - text.data());
    std::size_t backslashes = 0;
    while (at - backslashes > quote + 1 && text[at - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return at;
  }
  return text.size();
}

}  // namespace

ArrayWindows::ArrayWindows(std::string_view text, std::size_t windowBytes, std::size_t maximumDepth)
    : items_(itemsOf(text)),
      windowBytes_(std::max<std::size_t>(windowBytes, 1)),
      parser_(maximumDepth) {}

bool ArrayWindows::forEachItem(ItemVisitor visit, void* context) {
  if (!items_) return false;
  struct Visit {
    ItemVisitor visit;
    void* context;
    std::size_t firstIndex;
  };
  std::size_t begin = 0;
  Window window;
  do {
    auto root = parseFrom(begin, window);
    if (!root) return false;
    const std::size_t items = arraySizeOf(*root, CodingPathLink::root());
    // An empty window beside others stands for an empty place in the list: "[1,,2]".
    if (items == 0 && !(begin == 0 && window.end == items_->size())) return false;
    windows_.push_back(window);
    parsedWindow_ = windows_.size() - 1;
    parsedRoot_ = *root;
    Visit offset{visit, context, count_};
    jsonDecoding::forEachItem(
        *root,
        [](void* context, Element item, std::size_t index) {
          auto& offset = *static_cast<Visit*>(context);
          offset.visit(offset.context, item, offset.firstIndex + index);
        },
        &offset);
    count_ += items;
    begin = window.end + 1;
  } while (window.end < items_->size());
  return true;
}

Element ArrayWindows::item(std::size_t index) {
  const auto later = std::upper_bound(
      windows_.begin(), windows_.end(), index,
      [](std::size_t index, const Window& window) { return index < window.firstIndex; });
  const auto holding = std::size_t(later - windows_.begin()) - 1;
  if (holding != parsedWindow_) {
    parsedRoot_ = parse(windows_[holding]);
    parsedWindow_ = holding;
  }
  return itemOf(parsedRoot_, index - windows_[holding].firstIndex);
}

// The window from `begin`, cut where a cut most likely falls between items, else (or when that
// window does not parse) where one surely does in a valid text.
std::optional<Element> ArrayWindows::parseFrom(std::size_t begin, Window& window) {
  const auto likely = likelyCut(begin);
  window = Window{begin, likely ? *likely : exactCut(begin), count_};
  try {
    return parse(window);
  } catch (const DecodingError&) {
  }
  if (!likely) return std::nullopt;
  const std::size_t exact = exactCut(begin);
  if (exact == window.end) return std::nullopt;
  window.end = exact;
  try {
    return parse(window);
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

// The buffer only grows: what its read-ahead holds does not matter to the parser.
Element ArrayWindows::parse(const Window& window) {
  const std::size_t length = window.end - window.begin;
  if (buffer_.size() < length + 2 + Data::kReadAheadPadding)
    buffer_.resize(length + 2 + Data::kReadAheadPadding);
  buffer_[0] = '[';
  std::memcpy(buffer_.data() + 1, items_->data() + window.begin, length);
  buffer_[length + 1] = ']';
  return parser_.parse(std::string_view(buffer_.data(), length + 2));
}

// A comma at least a window past `from` between a closing and an opening brace, as between two
// records, looked for within one more window; the end of the items when less than a window is
// left, and none when no such comma is near.
std::optional<std::size_t> ArrayWindows::likelyCut(std::size_t from) const {
  const std::string_view items = *items_;
  if (items.size() - from <= windowBytes_) return items.size();
  const std::size_t limit = std::min(items.size(), from + 2 * windowBytes_);
  for (std::size_t at = from + windowBytes_; at < limit; ++at) {
    const void* found = std::memchr(items.data() + at, ',', limit - at);
    if (!found) break;
    at = std::size_t(static_cast<const char*>(found) - items.data());
    std::size_t before = at, after = at + 1;
    while (before > from && isWhitespace(items[before - 1])) --before;
    while (after < items.size() && isWhitespace(items[after])) ++after;
    if (before > from && items[before - 1] == '}' && after < items.size() && items[after] == '{')
      return at;
  }
  return std::nullopt;
}

// The first comma at least a window past `from` outside every string and container, as a valid
// text has them; the end of the items when there is none.
std::size_t ArrayWindows::exactCut(std::size_t from) const {
  const std::string_view items = *items_;
  long depth = 0;
  for (std::size_t at = from; at < items.size(); ++at) {
    switch (items[at]) {
      case '"':
        at = endOfString(items, at);
        break;
      case '[':
      case '{':
        ++depth;
        break;
      case ']':
      case '}':
        --depth;
        break;
      case ',':
        if (depth == 0 && at >= from + windowBytes_) return at;
        break;
      default:
        break;
    }
  }
  return items.size();
}

}  // namespace foundation::jsonDecoding
