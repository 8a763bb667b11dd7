/*
 * Writes printed lines as a JSON array, mending invalid UTF-8 on the way.
 */
#include "host/output/PrintedLines.h"

#include <simdjson.h>

#include "terminal/UTF8Sequence.h"

namespace host {
namespace {

std::string validUTF8(const std::string& line) {
  // A valid line is returned whole; only a broken one is walked through.
  if (simdjson::validate_utf8(line.data(), line.size())) return line;
  std::string repaired;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = terminal::validSequenceLength(line, at);
    if (length > 0) {
      repaired.append(line, at, length);
      at += length;
    } else {
      repaired += "\xEF\xBF\xBD";
      // Moves on by a single byte, so text right after a bad one survives: "a", 0xFF, "b" becomes
      // "a", U+FFFD, "b".
      ++at;
    }
  }
  return repaired;
}

}  // namespace

void writePrintedLines(foundation::JSONWriter& json, const std::vector<std::string>& lines) {
  json.beginArray();
  for (const auto& line : lines) json.string(validUTF8(line));
  json.endArray();
}

}  // namespace host
