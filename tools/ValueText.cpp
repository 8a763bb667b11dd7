/*
 * Turns a stored value into a type name, a plain text or JSON by visiting its variant. All JSON is
 * made inside written, which owns the writer and turns a refused text into cli::Failure. printable
 * uses jsonText for arrays and dictionaries, so it can throw that failure too, while a plain text
 * passes through it unchanged.
 */
#include "tools/ValueText.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <variant>

#include "cli/Failure.h"
#include "platform/foundation/JSONWriter.h"
#include "tools/HexCoding.h"

namespace tools {
namespace {

using foundation::JSONWriter;
using foundation::UserDefaults;

// Joins several lambdas into one callable, so that std::visit picks the case by the alternative's
// type. An alternative that no case accepts fails to compile.
template <typename... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// Gives the fewest digits that read back as the same double, so 0.1 prints as 0.1. The longest
// such form takes 24 characters, so 32 always hold it and the error code needs no test. to_chars
// adds no null at the end, hence the pointer pair.
std::string shortest(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void writeValue(JSONWriter& writer, const UserDefaults::Value& value) {
  std::visit(Overloaded{
                 [&](std::int64_t integer) { writer.number(integer); },
                 // JSON has no infinity; another program may have stored one.
                 [&](double real) { std::isfinite(real) ? writer.number(real) : writer.null(); },
                 [&](bool boolean) { writer.boolean(boolean); },
                 [&](const std::string& text) { writer.string(text); },
                 [&](const foundation::Data& data) { writer.string(hexString(data.view())); },
                 [&](const UserDefaults::Array& array) {
                   // Elements are texts, not values, so one level is enough and writeValue never
                   // has to call itself.
                   writer.beginArray();
                   for (const auto& element : array) writer.string(element);
                   writer.endArray();
                 },
                 [&](const UserDefaults::Dictionary& dictionary) {
                   writer.beginObject();
                   for (const auto& [key, element] : dictionary) {
                     writer.key(key);
                     writer.string(element);
                   }
                   writer.endObject();
                 },
             },
             value);
}

// The text is taken after write has returned, so a throw midway yields no partial JSON.
template <typename Write>
std::string written(Write write) {
  JSONWriter writer;
  try {
    write(writer);
  } catch (const std::invalid_argument&) {
    throw cli::Failure(cli::ExitStatus::failure, "JSON cannot carry a text that is not UTF-8");
  }
  return std::move(writer).text();
}

}  // namespace

// The cases return string literals, which last as long as the program, so the view stays valid
// after value is gone.
std::string_view typeName(const UserDefaults::Value& value) {
  return std::visit(Overloaded{
                        [](std::int64_t) { return "integer"; },
                        [](double) { return "float"; },
                        [](bool) { return "boolean"; },
                        [](const std::string&) { return "string"; },
                        [](const foundation::Data&) { return "data"; },
                        [](const UserDefaults::Array&) { return "array"; },
                        [](const UserDefaults::Dictionary&) { return "dictionary"; },
                    },
                    value);
}

// Data holding the bytes 68 69 prints as hi, but a lone byte ff is not UTF-8 and prints as hex.
// The generic last case catches arrays and dictionaries, since a case naming the exact type wins
// over it.
std::string printable(const UserDefaults::Value& value) {
  return std::visit(Overloaded{
                        [](std::int64_t integer) { return std::to_string(integer); },
                        [](double real) { return shortest(real); },
                        [](bool boolean) { return std::string(boolean ? "true" : "false"); },
                        [](const std::string& text) { return text; },
                        [](const foundation::Data& data) {
                          auto bytes = data.view();
                          if (simdjson::validate_utf8(bytes.data(), bytes.size()))
                            return std::string(bytes);
                          return hexString(bytes);
                        },
                        [&](const auto&) { return jsonText(value); },
                    },
                    value);
}

std::string jsonText(const UserDefaults::Value& value) {
  return written([&](JSONWriter& writer) { writeValue(writer, value); });
}

std::string jsonText(const std::vector<UserDefaults::Entry>& entries) {
  return written([&](JSONWriter& writer) {
    writer.beginObject();
    for (const auto& entry : entries) {
      // The key has to go out directly before its value, as JSON pairs them by position.
      writer.key(entry.key);
      writeValue(writer, entry.value);
    }
    writer.endObject();
  });
}

}  // namespace tools
