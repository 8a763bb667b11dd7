#pragma once

#include <string>
#include <string_view>

namespace host::render {

// `text` safe to place in XML or HTML, between tags or inside a quoted attribute value.
std::string markupEscaped(std::string_view text);

}  // namespace host::render
