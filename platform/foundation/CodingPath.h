#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

// One step into an encoded value: a member by its key, or an array element by its index.
using CodingPathElement = std::variant<std::string, std::size_t>;
using CodingPath = std::vector<CodingPathElement>;

// "[1].url" style; "the top level" for the empty path.
std::string describe(const CodingPath& path);

// The path of a value being decoded, kept as a chain of stack frames so that descending into
// an element costs nothing; it becomes a CodingPath only when an error needs it.
class CodingPathLink {
 public:
  static const CodingPathLink* root() { return nullptr; }
  CodingPathLink(const CodingPathLink* parent, std::string_view key)
      : parent_(parent), key_(key), isIndex_(false) {}
  CodingPathLink(const CodingPathLink* parent, std::size_t index)
      : parent_(parent), index_(index), isIndex_(true) {}

  static CodingPath materialize(const CodingPathLink* last);

 private:
  const CodingPathLink* parent_;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_;
};

}  // namespace foundation
