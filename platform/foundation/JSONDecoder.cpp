#include "platform/foundation/JSONDecoder.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace foundation::jsonDecoding {

namespace {

using simdjson::dom::element_type;
using Kind = DecodingError::Kind;

static_assert(Data::kReadAheadPadding >= simdjson::SIMDJSON_PADDING);
static_assert(sizeof(simdjson::dom::element) == sizeof(Element::Storage) &&
              std::is_trivially_copyable_v<simdjson::dom::element>);

simdjson::dom::element dom(Element element) {
  return std::bit_cast<simdjson::dom::element>(element.storage());
}

Element wrap(simdjson::dom::element element) {
  return Element(std::bit_cast<Element::Storage>(element));
}

// Members and texts are read off simdjson's tape through plain pointers, where each of its
// element accessors goes through layers of calls: unoptimised, those cost a sanitizer build
// several times the parse itself, once per member of every record. The tape is simdjson's own
// (its tape.md): a value is a word whose top byte is its kind; a text's word holds where its
// 32-bit length and its bytes lie in the string buffer; an object's holds, in its low 32 bits,
// the place past its end; a number takes a second word.
using simdjson::internal::tape_ref;
using simdjson::internal::tape_type;
static_assert(sizeof(tape_ref) == sizeof(Element::Storage) &&
              std::is_trivially_copyable_v<tape_ref>);

tape_ref placeOf(Element element) {
  return std::bit_cast<tape_ref>(element.storage());
}

// A parsed document's tape and string buffer, taken once for the reads that follow.
class Tape {
 public:
  explicit Tape(const simdjson::dom::document& document)
      : words_(document.tape.get()), strings_(document.string_buf.get()) {}

  std::uint64_t word(std::size_t place) const { return words_[place]; }
  tape_type kind(std::size_t place) const { return tape_type(words_[place] >> 56); }

  std::string_view text(std::size_t place) const {
    const std::uint8_t* stored = strings_ + (words_[place] & simdjson::internal::JSON_VALUE_MASK);
    std::uint32_t length = 0;
    std::memcpy(&length, stored, sizeof length);
    return {reinterpret_cast<const char*>(stored + sizeof length), length};
  }

  // The place of the value that follows the one at `place`.
  std::size_t after(std::size_t place) const {
    switch (kind(place)) {
      case tape_type::START_ARRAY:
      case tape_type::START_OBJECT:
        return std::uint32_t(words_[place]);
      case tape_type::INT64:
      case tape_type::UINT64:
      case tape_type::DOUBLE:
        return place + 2;
      default:
        return place + 1;
    }
  }

 private:
  const std::uint64_t* words_;
  const std::uint8_t* strings_;
};

std::string_view kindOf(simdjson::dom::element element) {
  switch (element.type()) {
    case element_type::ARRAY:
      return "an array";
    case element_type::OBJECT:
      return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      return "a number";
    case element_type::STRING:
      return "a string";
    case element_type::BOOL:
      return "a boolean";
    case element_type::NULL_VALUE:
      return "null";
  }
  return "an unknown value";
}

[[noreturn]] void throwError(Kind kind, const CodingPathLink* path, std::string detail) {
  throw DecodingError(kind, CodingPathLink::materialize(path), std::move(detail));
}

// valueNotFound for null, typeMismatch for any other kind that is not `expected`.
[[noreturn]] void throwWrongKind(simdjson::dom::element element, std::string_view expected,
                                 const CodingPathLink* path) {
  if (element.is_null()) throwValueNotFound(expected, path);
  throwError(Kind::typeMismatch, path,
             "expected " + std::string(expected) + ", found " + std::string(kindOf(element)));
}

bool startsWithByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF");
}

}  // namespace

std::string decodeString(Element value, const CodingPathLink* path, Reading reading) {
  const tape_ref place = placeOf(value);
  const Tape tape(*place.doc);
  if (tape.kind(place.json_index) != tape_type::STRING)
    throwWrongKind(dom(value), "a string", path);
  if (reading == Reading::kinds) return {};
  return std::string(tape.text(place.json_index));
}

bool decodeBool(Element boolean, const CodingPathLink* path) {
  auto element = dom(boolean);
  bool value = false;
  if (element.get_bool().get(value)) throwWrongKind(element, "a boolean", path);
  return value;
}

std::int64_t decodeInteger(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  switch (element.type()) {
    case element_type::INT64:
      return element.get_int64().value_unsafe();
    case element_type::UINT64:
      throwError(Kind::dataCorrupted, path, "the number does not fit a 64-bit signed integer");
    case element_type::DOUBLE: {
      double number = element.get_double().value_unsafe();
      // The range test is written so that it fails for values at or past 2^63 exactly.
      if (number != std::trunc(number) || !(number >= -0x1p63 && number < 0x1p63))
        throwError(Kind::dataCorrupted, path, "the number is not a 64-bit signed integer");
      return std::int64_t(number);
    }
    default:
      throwWrongKind(element, "an integer", path);
  }
}

double decodeDouble(Element number, const CodingPathLink* path) {
  auto element = dom(number);
  double value = 0;
  if (element.get_double().get(value)) throwWrongKind(element, "a number", path);
  // No number of JSON text parses as infinite: this one stands for a number past a double's range.
  if (std::isinf(value)) throwError(Kind::dataCorrupted, path, "the number does not fit a double");
  return value;
}

Element objectOf(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  if (!element.is_object()) throwWrongKind(element, "an object", path);
  return value;
}

// The members are the object's words up to its closing one, each a name and then a value.
Element memberOf(Element object, std::string_view key, const CodingPathLink* path) {
  const tape_ref start = placeOf(object);
  const Tape tape(*start.doc);
  const std::size_t end = std::uint32_t(tape.word(start.json_index)) - 1;
  for (std::size_t name = start.json_index + 1; name < end; name = tape.after(name + 1)) {
    if (tape.text(name) == key)
      return Element(std::bit_cast<Element::Storage>(tape_ref(start.doc, name + 1)));
  }
  throwError(Kind::keyNotFound, path, "no member \"" + std::string(key) + "\"");
}

std::size_t arraySizeOf(Element value, const CodingPathLink* path) {
  auto element = dom(value);
  simdjson::dom::array array;
  if (element.get_array().get(array)) throwWrongKind(element, "an array", path);
  return array.size();
}

Element itemOf(Element array, std::size_t index) {
  simdjson::dom::array items = dom(array).get_array().value_unsafe();
  return wrap(items.at(index).value_unsafe());
}

void forEachItem(Element array, ItemVisitor visit, void* context) {
  std::size_t index = 0;
  simdjson::dom::array items = dom(array).get_array().value_unsafe();
  for (simdjson::dom::element item : items) visit(context, wrap(item), index++);
}

void throwValueNotFound(std::string_view expected, const CodingPathLink* path) {
  throwError(Kind::valueNotFound, path, "expected " + std::string(expected) + ", found null");
}

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether `token` is a number as RFC 8259 writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isNumberToken(std::string_view token) {
  std::size_t at = 0;
  const auto digits = [&] {
    std::size_t from = at;
    while (at < token.size() && isDigit(token[at])) ++at;
    return at - from;
  };
  if (at < token.size() && token[at] == '-') ++at;
  if (at < token.size() && token[at] == '0')
    ++at;
  else if (digits() == 0)
    return false;
  if (at < token.size() && token[at] == '.') {
    ++at;
    if (digits() == 0) return false;
  }
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  return at == token.size();
}

// Whether a number token whose double is out of range is too large rather than too small
// (which reads as zero): the power of ten of its first significant digit is positive.
bool overflows(std::string_view token) {
  const std::size_t exponentAt = token.find_first_of("eE");
  std::string_view mantissa = token.substr(0, exponentAt);
  long long exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view text = token.substr(exponentAt + 1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Saturate: only the sign and the rough size matter.
    for (char c : text) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  const long long power =
      first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
  return power + exponent > 0;
}

struct Unrepresentable {
  std::optional<double> nearest;  // none past a double's range
};

// What a number token that is valid JSON but that neither a 64-bit integer nor a double holds
// stands for; none for a token that fits (or is no number).
std::optional<Unrepresentable> unrepresentableValue(std::string_view token) {
  if (!isNumberToken(token)) return std::nullopt;
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (token.find_first_of(".eE") == std::string_view::npos) {
    std::int64_t signedValue;
    std::uint64_t unsignedValue;
    if (std::from_chars(first, last, signedValue).ec == std::errc() ||
        std::from_chars(first, last, unsignedValue).ec == std::errc())
      return std::nullopt;
  }
  double nearest = 0;
  const auto parsed = std::from_chars(first, last, nearest);
  if (parsed.ec == std::errc()) {
    if (token.find_first_of(".eE") == std::string_view::npos) return Unrepresentable{nearest};
    return std::nullopt;
  }
  if (overflows(token)) return Unrepresentable{std::nullopt};
  return std::nullopt;
}

// The text with every unrepresentable number written as 0, and what each stood for, in order.
struct Tolerant {
  std::string text;
  std::vector<std::size_t> ordinals;  // of the replaced among all numbers, in order
  std::vector<double> values;         // as the tape is to hold them (see markReplacedNumbers)
};

double tapeValue(std::string_view token, std::optional<double> nearest) {
  const bool negative = token.starts_with('-');
  const double infinity = std::numeric_limits<double>::infinity();
  if (!nearest) return negative ? -infinity : infinity;
  if (*nearest >= -0x1p63 && *nearest < 0x1p63)
    return std::nextafter(*nearest, negative ? -infinity : infinity);
  return *nearest;
}

Tolerant tolerant(std::string_view text) {
  Tolerant result;
  result.text.reserve(text.size());
  std::size_t numbers = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      std::size_t end = at + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
      result.text.append(text, at, end - at);
      at = end;
    } else if (c == '-' || isDigit(c)) {
      std::size_t end = at;
      while (end < text.size() && (isDigit(text[end]) || std::string_view("+-.eE").find(
                                                             text[end]) != std::string_view::npos))
        ++end;
      const std::string_view token = text.substr(at, end - at);
      if (auto value = unrepresentableValue(token)) {
        result.text += '0';
        result.ordinals.push_back(numbers);
        result.values.push_back(tapeValue(token, value->nearest));
      } else {
        result.text.append(token);
      }
      ++numbers;
      at = end;
    } else {
      result.text += c;
      ++at;
    }
  }
  return result;
}

// Writes the numbers `read` replaced into the parsed tape as doubles: each the nearest double,
// one step further from zero where that would fit a 64-bit integer (which the number does not),
// and an infinity past a double's range, which no JSON number parses as. The tape holds every
// value in document order, a number as its type word and its value word.
bool markReplacedNumbers(simdjson::dom::document& document, const Tolerant& read) {
  constexpr std::uint64_t kTypeShift = 56;
  constexpr std::uint64_t kDouble = std::uint64_t('d') << kTypeShift;
  std::uint64_t* tape = document.tape.get();
  const std::size_t end = tape[0] & ((std::uint64_t(1) << kTypeShift) - 1);
  std::size_t number = 0, replaced = 0;
  for (std::size_t at = 1; at < end && replaced < read.ordinals.size(); ++at) {
    const char type = char(tape[at] >> kTypeShift);
    if (type != 'l' && type != 'u' && type != 'd') continue;
    if (number++ == read.ordinals[replaced]) {
      const double value = read.values[replaced++];
      tape[at] = kDouble;
      tape[at + 1] = std::bit_cast<std::uint64_t>(value);
    }
    ++at;
  }
  return replaced == read.ordinals.size();
}

// The numbers simdjson cannot hold are read as 0 and marked; anything else wrong with the text
// still fails the parse, and then the first error stands.
std::optional<simdjson::dom::element> readWithUnrepresentableNumbers(simdjson::dom::parser& parser,
                                                                     std::string_view text) {
  Tolerant read = tolerant(text);
  simdjson::dom::element root;
  if (read.ordinals.empty() || parser.parse(read.text).get(root)) return std::nullopt;
  if (!markReplacedNumbers(parser.doc, read)) return std::nullopt;
  return root;
}

}  // namespace

struct Parser::State {
  simdjson::dom::parser parser;
  std::size_t maximumDepth = 0;
};

Parser::Parser(std::size_t maximumDepth) : state_(std::make_unique<State>()) {
  state_->maximumDepth = maximumDepth;
}

Parser::~Parser() = default;

Element Parser::parse(std::string_view text) {
  if (startsWithByteOrderMark(text))
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               "the data is not valid JSON: it begins with a byte-order mark");
  auto& parser = state_->parser;
  const std::size_t capacity = std::max<std::size_t>(text.size(), 1);
  if (parser.capacity() < capacity) {
    if (auto error = parser.allocate(capacity, state_->maximumDepth))
      throwError(Kind::dataCorrupted, CodingPathLink::root(),
                 std::string("the data cannot be read: ") + simdjson::error_message(error));
  }
  simdjson::dom::element root;
  auto error = parser.parse(text.data(), text.size(), false).get(root);
  if (error == simdjson::NUMBER_ERROR) {
    if (auto tolerated = readWithUnrepresentableNumbers(parser, text)) return wrap(*tolerated);
  }
  if (error)
    throwError(Kind::dataCorrupted, CodingPathLink::root(),
               std::string("the data is not valid JSON: ") + simdjson::error_message(error));
  return wrap(root);
}

}  // namespace foundation::jsonDecoding
