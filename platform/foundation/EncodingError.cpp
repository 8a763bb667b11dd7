/*
 * Composes the what() text from path and description in the base initialiser, before the members
 * move them away.
 */
#include "platform/foundation/EncodingError.h"

namespace foundation {

EncodingError::EncodingError(CodingPath codingPath, std::string debugDescription)
    : std::runtime_error("invalidValue at " + describe(codingPath) + ": " + debugDescription),
      codingPath_(std::move(codingPath)),
      debugDescription_(std::move(debugDescription)) {}

}  // namespace foundation
