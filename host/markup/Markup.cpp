/*
 * Prepares text and links for a page. markupLinkTarget passes a link to safeLink, which compares
 * the scheme found by schemeOf with the refused ones, and escapes it only once it has passed.
 */
#include "host/markup/Markup.h"

#include <array>
#include <cctype>

namespace host::markup {
namespace {

constexpr std::array<std::string_view, 3> kScriptSchemes = {"javascript", "data", "vbscript"};

// The scheme as a browser finds it, lower case; empty for a relative link.
std::string schemeOf(std::string_view url) {
  std::size_t start = 0;
  while (start < url.size() && static_cast<unsigned char>(url[start]) <= ' ') ++start;
  std::string scheme;
  for (char c : url.substr(start)) {
    // Dropped wherever they stand, so "java", a line break and "script:" still read as javascript.
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (c == ':') return scheme;
    const auto byte = static_cast<unsigned char>(c);
    // A character no scheme can hold, met before a colon, means a relative link: "a/b:c" stops at
    // the slash and gives an empty scheme, which matches none of the refused.
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return {};
    scheme += char(std::tolower(byte));
  }
  return {};
}

}  // namespace

std::string markupEscaped(std::string_view text) {
  std::string escaped;
  // Each character of the input is read once, so the ampersand of an entity just added is not
  // escaped again.
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> safeLink(std::string_view url) {
  const std::string scheme = schemeOf(url);
  for (std::string_view refused : kScriptSchemes)
    if (scheme == refused) return std::nullopt;
  return std::string(url);
}

std::optional<std::string> markupLinkTarget(std::string_view url) {
  auto link = safeLink(url);
  if (!link) return std::nullopt;
  return markupEscaped(*link);
}

}  // namespace host::markup
