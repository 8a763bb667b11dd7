#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/JSONDecoder.h"

namespace foundation {

namespace jsonDecoding {

// A JSON array read a window of whole items at a time, each window parsed on its own as the
// array of just its items, so that what is held parsed at once is one window, whatever the
// array's length. A window ends at a comma between items: when every window parses, the whole
// text is valid JSON with these items, since joining valid arrays' items with commas makes a
// valid array. A cut at a comma inside an item leaves a string or a container open, so such a
// window never parses, and another cut is tried.
class ArrayWindows {
 public:
  // `text` must stay as it is while the windows are read.
  ArrayWindows(std::string_view text, std::size_t windowBytes, std::size_t maximumDepth);

  // Parses the windows in order, calling `visit(context, item, index)` for each item. False,
  // after calls for some items or none, when the text is no array of valid JSON: only the text
  // parsed whole then says what is wrong with it.
  bool forEachItem(ItemVisitor visit, void* context);
  // How many items forEachItem visited.
  std::size_t count() const { return count_; }
  // Item `index` of a text that forEachItem read through, its window parsed again unless it is
  // the one parsed last; valid until the next call.
  Element item(std::size_t index);

 private:
  struct Window {
    std::size_t begin = 0;
    std::size_t end = 0;  // at the comma after its last item, or at the closing bracket
    std::size_t firstIndex = 0;
  };
  std::optional<Element> parseFrom(std::size_t begin, Window& window);
  Element parse(const Window& window);
  std::optional<std::size_t> likelyCut(std::size_t from) const;
  std::size_t exactCut(std::size_t from) const;

  std::optional<std::string_view> items_;  // between the brackets; none for no array
  std::size_t windowBytes_;
  Parser parser_;
  std::string buffer_;
  std::vector<Window> windows_;
  std::size_t count_ = 0;
  // The window the parser holds, and its root.
  std::size_t parsedWindow_ = 0;
  Element parsedRoot_;
};

}  // namespace jsonDecoding

// A JSON array of T decoded by the rules, and with the first error, of
// JSONDecoder().decode<std::vector<T>>, while holding no more than a window of the text parsed
// and one T decoded: for lists too long to hold decoded at once. Every item is checked reading
// only kinds (see Reading), so T's decoding must not look into its texts. `text` must outlive
// it.
template <typename T>
class JSONArrayDecoder {
 public:
  static constexpr std::size_t kWindowBytes = 64 * 1024;

  // Checks every item; throws the DecodingError that decoding the list whole would.
  explicit JSONArrayDecoder(std::string_view text, std::size_t windowBytes = kWindowBytes)
      : windows_(text, windowBytes, JSONDecoder::kMaximumDepth) {
    std::exception_ptr firstFailure;
    if (!windows_.forEachItem(&check, &firstFailure)) {
      whole_ = JSONDecoder().decode<std::vector<T>>(Data(text));
      return;
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
  }

  std::size_t count() const { return whole_ ? whole_->size() : windows_.count(); }
  // Item `index`, below count(), decoded afresh.
  T item(std::size_t index) {
    if (whole_) return (*whole_)[index];
    CodingPathLink link(CodingPathLink::root(), index);
    return jsonDecoding::decodeValue<T>(windows_.item(index), &link);
  }

 private:
  // Past the first item that fails, the rest are only parsed: a later fault of the text itself
  // still stands before it, as it does when the list is decoded whole.
  static void check(void* context, jsonDecoding::Element item, std::size_t index) {
    auto& firstFailure = *static_cast<std::exception_ptr*>(context);
    if (firstFailure) return;
    try {
      CodingPathLink link(CodingPathLink::root(), index);
      jsonDecoding::decodeValue<T>(item, &link, Reading::kinds);
    } catch (const DecodingError&) {
      firstFailure = std::current_exception();
    }
  }

  jsonDecoding::ArrayWindows windows_;
  // The items when the text had to be decoded whole.
  std::optional<std::vector<T>> whole_;
};

}  // namespace foundation
