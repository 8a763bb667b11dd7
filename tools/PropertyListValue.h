#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/UserDefaults.h"

namespace tools {

// What both readers of a property list take from it, checked as the suite will keep it. Every
// refusal throws cli::Failure naming the key, so that an import stays all or nothing.
[[noreturn]] void refuseValue(const std::string& key, const std::string& why);

// A decimal integer as the file writes it, which must fit 64 signed bits.
std::int64_t integerOfText(std::string_view text, const std::string& key);
// A decimal number as the file writes it, which must be finite (no nan, no inf).
double realOfText(std::string_view text, const std::string& key);
double finiteReal(double real, const std::string& key);
// Whether an XML property list carries `text` as a text: UTF-8 of the characters XML 1.0 has,
// which leaves out the control characters but tab, line feed and carriage return, and U+FFFE
// and U+FFFF.
bool isCarriedAsText(std::string_view text);
// A text an import takes: one that an export carries back as a text.
std::string checkedText(std::string text, const std::string& key);
// Base64 as XML property lists write data, whitespace between the digits allowed.
foundation::Data dataOfBase64(std::string_view text, const std::string& key);

// How much a property list may expand to: a binary one can name one object many times over.
class ExpansionBudget {
 public:
  explicit ExpansionBudget(std::size_t bytes) : left_(bytes), whole_(bytes) {}
  // Bytes of a text or data, and the fixed share of one node of any kind.
  void spend(std::size_t bytes);
  void spendNode();

 private:
  std::size_t left_;
  std::size_t whole_;
};

// The entries in key order; a key named twice keeps its last value.
using ImportedEntries = std::map<std::string, foundation::UserDefaults::Value>;
std::vector<foundation::UserDefaults::Entry> inKeyOrder(ImportedEntries&& entries);

}  // namespace tools
