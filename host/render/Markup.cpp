/*
 * Escapes text in one pass over its characters. Output is not read again, so the ampersand of a
 * new entity stays single, while one already in the input is escaped.
 */
#include "host/render/Markup.h"

namespace host::render {

std::string markupEscaped(std::string_view text) {
  std::string escaped;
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

std::string markupLinkTarget(std::string_view url) {
  return markupEscaped(url);
}

}  // namespace host::render
