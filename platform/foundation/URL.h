#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A URI reference after RFC 3986 (an absolute URI or a relative reference), kept as its
// percent-encoded text together with its components.
class URL {
 public:
  // URL(string:). Bytes a URL cannot hold (controls, space, non-ASCII, `"<>\^`{|}`, a '%' not
  // starting an escape, a delimiter out of place in the user, path, query or fragment) are
  // percent-encoded; valid escapes are kept as written. None for the empty text and for text
  // that has no reading as a URI reference: a malformed scheme before the first ':', an invalid
  // IP literal, a stray bracket or '@' in the host, a port that is not decimal digits.
  static std::optional<URL> fromString(std::string_view text);

  const std::string& absoluteString() const { return text_; }
  // The components in their encoded form. Scheme, host, query and fragment are absent when the
  // reference has none; the path is always there, possibly empty.
  const std::optional<std::string>& scheme() const { return scheme_; }
  const std::optional<std::string>& host() const { return host_; }
  const std::string& path() const { return path_; }
  const std::optional<std::string>& query() const { return query_; }
  const std::optional<std::string>& fragment() const { return fragment_; }

  friend bool operator==(const URL&, const URL&) = default;

 private:
  URL() = default;

  std::string text_;
  std::optional<std::string> scheme_;
  std::optional<std::string> host_;
  std::string path_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

}  // namespace foundation
