#pragma once

#include <string>
#include <string_view>

namespace host::render {

// `text` safe to place in XML or HTML, between tags or inside a quoted attribute value.
std::string markupEscaped(std::string_view text);

// `url` as the target of a link or a picture in a page the host writes, ready for a quoted
// attribute value; every link the host's pages make is built here.
std::string markupLinkTarget(std::string_view url);

}  // namespace host::render
