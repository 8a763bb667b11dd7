#pragma once

#include <stdexcept>
#include <string>

#include "platform/foundation/CodingPath.h"

namespace foundation {

// A value that JSON cannot carry (a text that is not UTF-8, a number that is not finite), or a
// type that encoded nothing. Like DecodingError, its one-line description never quotes values.
class EncodingError : public std::runtime_error {
 public:
  EncodingError(CodingPath codingPath, std::string debugDescription);

  const CodingPath& codingPath() const { return codingPath_; }
  const std::string& debugDescription() const { return debugDescription_; }
  std::string description() const { return what(); }

 private:
  CodingPath codingPath_;
  std::string debugDescription_;
};

}  // namespace foundation
