#pragma once

#include <string>
#include <vector>

#include "platform/foundation/JSONWriter.h"

namespace host {

// The lines the extension printed on its standard output, which may be any bytes, as a JSON
// array of texts: each byte that begins no valid UTF-8 sequence becomes U+FFFD, and the valid
// text around it stays as it was printed.
void writePrintedLines(foundation::JSONWriter& json, const std::vector<std::string>& lines);

}  // namespace host
