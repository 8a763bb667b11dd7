#include "platform/foundation/URL.h"

namespace foundation {

std::optional<URL> URL::fromString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return URL(std::string(text));
}

std::string URL::scheme() const {
  auto colon = text_.find(':');
  return colon == std::string::npos ? std::string() : text_.substr(0, colon);
}

}  // namespace foundation
