/*
 * Formats a decoding failure as one line for what(), keeping its kind, path and description
 * separately readable.
 */
#include "platform/foundation/DecodingError.h"

namespace foundation {
namespace {

std::string oneLine(DecodingError::Kind kind, const CodingPath& path, const std::string& detail) {
  std::string line = std::string(names::name(kind)) + " at " + describe(path) + ": " + detail;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

}  // namespace

// The base is initialised first, so the line is composed before the moves take the arguments.
DecodingError::DecodingError(Kind kind, CodingPath codingPath, std::string debugDescription)
    : std::runtime_error(oneLine(kind, codingPath, debugDescription)),
      kind_(kind),
      codingPath_(std::move(codingPath)),
      debugDescription_(std::move(debugDescription)) {}

}  // namespace foundation
