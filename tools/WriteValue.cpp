/*
 * Converts the words after the key on the command line into the value to store. valueFromArguments
 * finds the first word in kTypeFlags and hands the remaining words to that row's converter. The
 * converters share one signature so that the table can hold them, though fileData alone uses the
 * length limit. The usage text and the list of valid flags are built from the same table, so a new
 * type needs a converter and a row.
 */
#include "tools/WriteValue.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>

#include "cli/Failure.h"
#include "terminal/Excerpt.h"
#include "tools/FileBytes.h"
#include "tools/HexCoding.h"

namespace tools {
namespace {

using foundation::UserDefaults;
using Operands = std::span<const std::string>;

[[noreturn]] void refuse(const std::string& reason) {
  throw cli::Failure(cli::ExitStatus::usage, reason);
}

// Refuses zero operands as well as several, so operands[0] exists. The reference returned points
// at the caller's own word and lasts as long as that does.
const std::string& single(std::string_view flag, std::string_view operand, Operands operands) {
  if (operands.size() != 1)
    refuse(std::string(flag) + " takes one " + std::string(operand) + ", not " +
           std::to_string(operands.size()));
  return operands[0];
}

UserDefaults::Value integer(Operands operands, std::size_t) {
  const std::string& text = single("-int", "integer", operands);
  std::int64_t value = 0;
  // from_chars stops at the first character it cannot use: 12x gives 12 with end at the x, which
  // the comparison with the text's end catches. 9223372036854775808 is one too large and sets
  // error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    refuse("-int needs a decimal 64-bit integer");
  return value;
}

UserDefaults::Value real(Operands operands, std::size_t) {
  const std::string& text = single("-float", "number", operands);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads words such as inf and nan without an error, so finiteness needs its own
  // test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    refuse("-float needs a finite decimal number");
  return value;
}

UserDefaults::Value boolean(Operands operands, std::size_t) {
  std::string text = single("-bool", "truth value", operands);
  // Lowers a copy, so YES and True are taken too. The parameter is unsigned because tolower is
  // undefined for a negative char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (text == "true" || text == "yes" || text == "1") return true;
  if (text == "false" || text == "no" || text == "0") return false;
  refuse("-bool needs true, false, yes, no, 1 or 0");
}

// A property list or JSON could carry no other text back out.
const std::string& utf8(std::string_view flag, const std::string& text) {
  if (!isUTF8(text))
    refuse(std::string(flag) + " takes UTF-8 text, not " + terminal::quoted(text) +
           " (-data takes any bytes)");
  return text;
}

UserDefaults::Value string(Operands operands, std::size_t) {
  return utf8("-string", single("-string", "text", operands));
}

// No operands at all make an empty array.
UserDefaults::Value array(Operands operands, std::size_t) {
  for (const auto& element : operands) utf8("-array", element);
  return UserDefaults::Array(operands.begin(), operands.end());
}

UserDefaults::Value dictionary(Operands operands, std::size_t) {
  // This comes first because the loop below reads operands[i + 1], which an odd count would put
  // past the end. No operands make an empty dictionary.
  if (operands.size() % 2 != 0) refuse("-dict takes pairs of a key and a value");
  UserDefaults::Dictionary pairs;
  for (const auto& word : operands) utf8("-dict", word);
  // emplace leaves an existing key alone and reports false, so "a 1 a 2" is refused and neither
  // value quietly wins.
  for (std::size_t i = 0; i < operands.size(); i += 2)
    if (!pairs.emplace(operands[i], operands[i + 1]).second)
      refuse("-dict names one key twice: " + terminal::excerpt(operands[i]));
  return pairs;
}

UserDefaults::Value hexData(Operands operands, std::size_t) {
  auto bytes = bytesFromHex(single("-data", "run of hex digits", operands));
  if (!bytes) refuse("-data needs an even number of hex digits");
  return foundation::Data(*bytes);
}

UserDefaults::Value fileData(Operands operands, std::size_t lengthLimit) {
  return foundation::Data(readInput(single("-data-file", "path", operands), lengthLimit));
}

struct TypeFlag {
  std::string_view flag;
  std::string_view operands;  // as the usage names them
  UserDefaults::Value (*value)(Operands, std::size_t);
};

// The size has to match the rows: with fewer than eight, the rest would be zeroed and hold a null
// function pointer. Flags are compared whole, so -data does not catch -data-file, and the order
// matters just for the usage texts.
constexpr std::array<TypeFlag, 8> kTypeFlags = {{
    {"-int", "N", integer},
    {"-float", "X", real},
    {"-bool", "B", boolean},
    {"-string", "S", string},
    {"-array", "S...", array},
    {"-dict", "K V...", dictionary},
    {"-data", "HEX", hexData},
    {"-data-file", "PATH|-", fileData},
}};

std::string validFlags() {
  std::string names;
  for (const auto& type : kTypeFlags) names += (names.empty() ? "" : ", ") + std::string(type.flag);
  return names;
}

}  // namespace

std::string valueUsage() {
  std::string usage;
  for (const auto& type : kTypeFlags)
    usage +=
        (usage.empty() ? "" : " | ") + std::string(type.flag) + " " + std::string(type.operands);
  return usage;
}

bool isUTF8(std::string_view text) {
  return simdjson::validate_utf8(text.data(), text.size());
}

// Looks at no more than the length and the first two characters. So -x and --json do not pass,
// while a misspelt -flot does, and valueFromArguments then refuses it by name.
bool looksLikeTypeFlag(const std::string& token) {
  return token.size() > 2 && token[0] == '-' && token[1] != '-';
}

UserDefaults::Value valueFromArguments(const std::vector<std::string>& tokens,
                                       std::size_t lengthLimit) {
  if (tokens.empty()) refuse("write needs the value's type: one of " + validFlags());
  auto type = std::find_if(kTypeFlags.begin(), kTypeFlags.end(),
                           [&](const TypeFlag& candidate) { return candidate.flag == tokens[0]; });
  if (type == kTypeFlags.end())
    refuse("not a type: " + terminal::excerpt(tokens[0]) + " (give one of " + validFlags() + ")");
  // With the flag alone the span is empty, which array and dictionary accept and the others refuse
  // through single.
  return type->value(Operands(tokens).subspan(1), lengthLimit);
}

}  // namespace tools
