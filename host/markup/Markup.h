#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::markup {

// `text` safe to place in XML or HTML, between tags or inside a quoted attribute value.
std::string markupEscaped(std::string_view text);

// `url` when a page may link it: none when its scheme, read as a browser reads it (leading
// spaces and controls skipped, tabs and line breaks dropped, any case), is javascript, data or
// vbscript, which would run or show what the link carries instead of going somewhere. The link
// still needs markupEscaped to sit in an attribute.
std::optional<std::string> safeLink(std::string_view url);

// `url` as the target of a link or a picture in a page the host writes, ready for a quoted
// attribute value; none where safeLink refuses it. Every link the host's pages make is built
// here.
std::optional<std::string> markupLinkTarget(std::string_view url);

}  // namespace host::markup
