#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A URL reference after RFC 3986, kept as its (percent-encoded) text.
class URL {
 public:
  // URL(string:): characters a URL may not hold are percent-encoded; none for the empty text
  // and for text that cannot be a URL.
  static std::optional<URL> fromString(std::string_view text);

  const std::string& absoluteString() const { return text_; }
  std::string scheme() const;

  friend bool operator==(const URL&, const URL&) = default;

 private:
  explicit URL(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace foundation
