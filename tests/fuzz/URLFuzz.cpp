// URL(string:) on any text: it never crashes, what it accepts holds only bytes a URL may hold,
// and reading its own text again gives the same URL (nothing is encoded twice).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/URL.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool mayStandInURL(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool holdsOnlyURLBytes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!mayStandInURL(text[i])) return false;
    if (text[i] == '%' &&
        (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using tests::require;
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  auto url = foundation::URL::fromString(text);
  if (text.empty()) require(!url, "the empty text is no URL");
  if (!url) return 0;
  require(holdsOnlyURLBytes(url->absoluteString()), "a URL's text holds only URL bytes");
  auto again = foundation::URL::fromString(url->absoluteString());
  require(again.has_value(), "a URL's own text reads as a URL");
  require(*again == *url, "reading a URL's own text gives the same URL");
  return 0;
}
