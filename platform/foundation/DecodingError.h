#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "platform/foundation/CodingPath.h"
#include "platform/names/NameTable.h"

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

inline constexpr names::NameEntry<DecodingError::Kind> kDecodingErrorKindNames[] = {
    {DecodingError::Kind::typeMismatch, "typeMismatch"},
    {DecodingError::Kind::valueNotFound, "valueNotFound"},
    {DecodingError::Kind::keyNotFound, "keyNotFound"},
    {DecodingError::Kind::dataCorrupted, "dataCorrupted"},
};
static_assert(names::coversInOrder(kDecodingErrorKindNames, DecodingError::Kind::dataCorrupted));
constexpr std::span<const names::NameEntry<DecodingError::Kind>> nameTable(DecodingError::Kind) {
  return kDecodingErrorKindNames;
}

}  // namespace foundation
