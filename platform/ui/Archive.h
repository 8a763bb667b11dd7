#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ui/Node.h"

namespace ui {

// A view tree that cannot be archived, or an archive that cannot be read back.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The view archive: a built tree as JSON, for the host to read back. Every node is an object
// with its "type", its arguments as members in the order Node.h gives, and its children: a
// ZStack's in "children", every other node's under the names of their roles ("content",
// "overlay", "background", "shape").
namespace archive {

// Deeper trees and larger archives are refused, so that no input can exhaust the reader.
inline constexpr int kMaxDepth = 64;
inline constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
// A widget's view has a few dozen nodes; thousands of them only make drawing take minutes.
inline constexpr std::size_t kMaxNodes = 1000;

// Throws ArchiveError for a tree that the reader would refuse: an unknown node type,
// arguments or children other than its type's, a text that is not UTF-8, a number that is not
// finite or out of its kind's range, more than kMaxDepth levels, kMaxNodes nodes or kMaxBytes
// of archive.
std::string encode(const Node& root);

// Strict: malformed JSON, unknown node types or members, missing or duplicate members,
// arguments of the wrong kind, numbers no view could mean (not finite, or out of their kind's
// range), more than kMaxDepth levels, kMaxNodes nodes or kMaxBytes bytes are ArchiveErrors. The
// message names the problem and where it is, never the archive's texts.
Node decode(std::string_view archive);

}  // namespace archive
}  // namespace ui
