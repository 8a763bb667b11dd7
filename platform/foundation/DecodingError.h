#pragma once

#include <stdexcept>
#include <string>

#include "platform/foundation/CodingPath.h"

namespace foundation {

// Why a value could not be decoded, where, and what was expected there. The description is
// one line and never quotes the decoded text: it may be the user's private writing.
class DecodingError : public std::runtime_error {
 public:
  enum class Kind { typeMismatch, valueNotFound, keyNotFound, dataCorrupted };

  DecodingError(Kind kind, CodingPath codingPath, std::string debugDescription);

  Kind kind() const { return kind_; }
  const CodingPath& codingPath() const { return codingPath_; }
  const std::string& debugDescription() const { return debugDescription_; }
  // "<kind> at <path>: <what was expected and found>"
  std::string description() const { return what(); }

 private:
  Kind kind_;
  CodingPath codingPath_;
  std::string debugDescription_;
};

std::string_view name(DecodingError::Kind kind);

}  // namespace foundation
