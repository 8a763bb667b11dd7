/*
 * Turns the raw values of a property list into the types a suite holds, and limits how far a list
 * may expand. The conversions return a value that passed their checks or throw through
 * refuseValue, so a caller needs no error path of its own. ExpansionBudget counts down from its
 * starting size and throws once a charge does not fit.
 */
#include "tools/PropertyListValue.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>

#include "cli/Failure.h"
#include "terminal/Excerpt.h"

namespace tools {
namespace {

// A flat charge for each node, so that even empty values use up the budget.
constexpr std::size_t kNodeCost = 32;

// Text of blanks alone gives an empty view, which the number parsers refuse.
std::string_view trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void refuseValue(const std::string& key, const std::string& why) {
  throw cli::Failure(cli::ExitStatus::failure,
                     "the value of " + terminal::excerpt(key) + " " + why);
}

std::int64_t integerOfText(std::string_view text, const std::string& key) {
  const std::string_view digits = trimmed(text);
  std::int64_t value = 0;
  // from_chars takes a leading minus but no plus, so a plus is stepped over: " +42 " is trimmed to
  // "+42" and parsed from the 4.
  const char* start = digits.data() + (digits.starts_with('+') ? 1 : 0);
  auto [end, error] = std::from_chars(start, digits.data() + digits.size(), value);
  // The end must be reached as well: "42x" parses as 42 but stops at the x and is refused.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    refuseValue(key, "is no decimal integer that fits 64 signed bits: " + terminal::quoted(text));
  return value;
}

double realOfText(std::string_view text, const std::string& key) {
  const std::string_view digits = trimmed(text);
  double value = 0;
  const char* start = digits.data() + (digits.starts_with('+') ? 1 : 0);
  auto [end, error] = std::from_chars(start, digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    refuseValue(key, "is no decimal number: " + terminal::quoted(text));
  // from_chars also accepts "nan" and "inf", so a successful parse still needs this check.
  return finiteReal(value, key);
}

double finiteReal(double real, const std::string& key) {
  if (!std::isfinite(real)) refuseValue(key, "is not a finite number (nan or inf)");
  return real;
}

bool isCarriedAsText(std::string_view text) {
  // Valid UTF-8 is settled first, so the loop below can match bytes without decoding them.
  if (!simdjson::validate_utf8(text.data(), text.size())) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    if (byte == 0xEF && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
        static_cast<unsigned char>(text[at + 2]) >= 0xBE)
      return false;
  }
  return true;
}

std::string checkedText(std::string text, const std::string& key) {
  if (!isCarriedAsText(text))
    refuseValue(key,
                "holds a text a property list cannot carry (not UTF-8, or a control "
                "character)");
  return text;
}

// Collects six bits a digit and takes a byte off the top whenever eight are held. In "TWFu", T is
// 19 and W is 22: 19 << 6 | 22 is 1238 with 12 bits held, and shifting out the 4 left over gives
// 77, the letter M. Missing padding is accepted, so "TQ" and "TQ==" both give M, but "TQ=" is
// refused.
foundation::Data dataOfBase64(std::string_view text, const std::string& key) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int held = 0;
  std::size_t digits = 0;
  std::size_t padding = 0;
  for (char c : text) {
    if (isBlank(c)) continue;
    const int digit = base64Digit(c);
    // Once padding has begun, only more padding or blanks may follow.
    if (c == '=')
      ++padding;
    else if (digit < 0 || padding > 0)
      refuseValue(key, "holds data that is not base64");
    else
      ++digits;
    // A padding sign has no digit value and must not reach the bit buffer.
    if (digit < 0) continue;
    bits = bits << 6 | std::uint32_t(digit);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += char(bits >> held & 0xFF);
    }
  }
  // A last group of one digit holds no byte; padding, when there, fills the group of four.
  if (digits % 4 == 1 || padding > 2 || (padding != 0 && (digits + padding) % 4 != 0))
    refuseValue(key, "holds data that is not base64");
  return foundation::Data(bytes);
}

void ExpansionBudget::spendNode() {
  spend(kNodeCost);
}

void ExpansionBudget::spend(std::size_t bytes) {
  const std::size_t cost = bytes;
  // Compared before subtracting, because left_ is unsigned and would wrap round to a huge
  // allowance. A charge equal to what is left still fits.
  if (cost > left_)
    throw cli::Failure(cli::ExitStatus::failure, "the property list expands to more than " +
                                                     std::to_string(whole_) + " bytes");
  left_ -= cost;
}

std::vector<foundation::UserDefaults::Entry> inKeyOrder(ImportedEntries&& entries) {
  std::vector<foundation::UserDefaults::Entry> ordered;
  ordered.reserve(entries.size());
  // The map iterates in key order. Its keys are const and so are copied, while the values are
  // moved out, which leaves the caller's map with moved-from values.
  for (auto& [key, value] : entries) ordered.push_back({key, std::move(value)});
  return ordered;
}

}  // namespace tools
