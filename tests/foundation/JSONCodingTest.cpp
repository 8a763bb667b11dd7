/*
 * Checks JSON in both directions: the writer's exact text and its refusal of calls out of order,
 * the decoder's values and errors, and whole round trips through encoder and decoder. Error cases
 * compare the kind of error and the path to the element, since callers can tell failures apart by
 * both. The tests share no state; each builds its own writer or decoder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/foundation/JSONWriter.h"

namespace tests {
namespace {

using namespace foundation;

TEST(JSONWriter, WritesCompactTextWithTheShortestNumbers) {
  JSONWriter writer;
  writer.beginObject();
  writer.key("a");
  writer.beginArray();
  // Whole numbers drop their fraction, but minus zero keeps its sign. The switch to an exponent
  // shows between 999999999999999, written in full, and 1e15, written as 1e+15.
  for (double number : {0.0, -0.0, 3.0, 0.1, 999999999999999.0, 1e15, 123456789012345680000.0,
                        5e-324, -1.5, 1.7976931348623157e308})
    writer.number(number);
  // Passed as an integer, so all 19 digits must appear; a detour through double would print a
  // shortened value.
  writer.number(std::numeric_limits<std::int64_t>::min());
  writer.endArray();
  writer.key("b");
  writer.boolean(false);
  writer.key("c");
  writer.null();
  writer.key("");
  writer.beginObject();
  writer.endObject();
  writer.endObject();
  EXPECT_TRUE(writer.isComplete());
  EXPECT_EQ(writer.text(),
            R"({"a":[0,-0,3,0.1,999999999999999,1e+15,1.2345678901234568e+20,5e-324,-1.5,)"
            R"(1.7976931348623157e+308,)"
            R"(-9223372036854775808],"b":false,"c":null,"":{}})");
}

// JSON text is shown on terminals too (`--json | less`, a log): what could drive one or reorder
// what it shows goes as an escape, which any reader reads back as the same text.
TEST(JSONWriter, EscapesWhatJSONRequiresAndWhatCouldDriveATerminal) {
  struct Case {
    std::string text;
    const char* written;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"\"\\", R"("\"\\")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001f")"},
      {"/\x7F \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80",
       "\"/\\u007f \xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80\""},
      {"\xC2\x80 \xC2\x9B[2J \xC2\x9F \xC2\xA0", "\"\\u0080 \\u009b[2J \\u009f \xC2\xA0\""},
      {"\u202egnp.exe \u2066\u2069 \u200e\u200f\u061c",
       R"("\u202egnp.exe \u2066\u2069 \u200e\u200f\u061c")"},
      {"\u202f\u2065\u061b\u05d0", "\"\u202f\u2065\u061b\u05d0\""},
  };
  for (const auto& c : cases) {
    JSONWriter writer;
    writer.string(c.text);
    EXPECT_EQ(writer.text(), c.written);
  }
}

// Bad values throw invalid_argument and calls out of order throw logic_error. A refused call must
// leave the writer as it was, so the same array can still be closed afterwards.
TEST(JSONWriter, RefusesWhatJSONCannotCarryAndWritesNothing) {
  JSONWriter writer;
  writer.beginArray();
  EXPECT_THROW(writer.string("\xC3"), std::invalid_argument);
  EXPECT_THROW(writer.string("\xED\xA0\x80"), std::invalid_argument);  // a surrogate
  EXPECT_THROW(writer.number(std::nan("")), std::invalid_argument);
  EXPECT_THROW(writer.number(-std::numeric_limits<double>::infinity()), std::invalid_argument);
  // Four refused elements left neither a comma nor a part of a value behind the bracket.
  EXPECT_EQ(writer.text(), "[");
  EXPECT_THROW(writer.key("k"), std::logic_error);
  EXPECT_THROW(writer.endObject(), std::logic_error);
  writer.endArray();
  EXPECT_THROW(writer.null(), std::logic_error);  // a second top-level value

  JSONWriter object;
  object.beginObject();
  EXPECT_THROW(object.null(), std::logic_error);  // a member needs its key
  object.key("k");
  EXPECT_THROW(object.endObject(), std::logic_error);  // the key needs its value
}

TEST(JSONDecoder, ReadsScalarsAndArraysWithTheirCodingPath) {
  JSONDecoder decoder;
  // 3.0 reads as an integer because it has no fractional part, and the largest 64-bit value must
  // arrive exactly, which it would not through a double.
  EXPECT_EQ(decoder.decode<std::vector<std::int64_t>>(Data("[1, -2, 3.0, 9223372036854775807]")),
            (std::vector<std::int64_t>{1, -2, 3, std::numeric_limits<std::int64_t>::max()}));
  EXPECT_EQ(decoder.decode<std::vector<double>>(Data("[1, 0.5, -1e300]")),
            (std::vector<double>{1, 0.5, -1e300}));
  EXPECT_EQ(decoder.decode<std::vector<bool>>(Data("[true,false]")),
            (std::vector<bool>{true, false}));
  EXPECT_EQ(decoder.decode<std::vector<std::vector<std::string>>>(Data(R"([[],["a"]])")),
            (std::vector<std::vector<std::string>>{{}, {"a"}}));

  struct Case {
    const char* json;
    DecodingError::Kind kind;
    const char* path;
  };
  // A number that cannot be an int64 is corrupt data, whether for its fraction (1.5) or its size:
  // 9.3e18 lies just above 2^63, about 9.22e18. A wrong kind of value is a type mismatch, and null
  // is a missing value. Paths count from zero, so [1][1] is the second element of the second
  // array.
  const Case cases[] = {
      {"[1, 1.5]", DecodingError::Kind::dataCorrupted, "[1]"},
      {"[18446744073709551615]", DecodingError::Kind::dataCorrupted, "[0]"},
      {"[9.3e18]", DecodingError::Kind::dataCorrupted, "[0]"},
      {"[1, \"2\"]", DecodingError::Kind::typeMismatch, "[1]"},
      {"[1, null]", DecodingError::Kind::valueNotFound, "[1]"},
      {"[[1], [2, []]]", DecodingError::Kind::typeMismatch, "[1][1]"},
  };
  for (const auto& c : cases) {
    try {
      // The target type is a template argument and cannot sit in the table, so the text's opening
      // brackets choose it.
      if (std::string_view(c.json).starts_with("[["))
        decoder.decode<std::vector<std::vector<std::int64_t>>>(Data(c.json));
      else
        decoder.decode<std::vector<std::int64_t>>(Data(c.json));
      // Reached only when decoding did not throw; without it a wrongly accepted text would pass
      // unnoticed.
      ADD_FAILURE() << c.json << " decoded";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.json << ": " << error.what();
      EXPECT_EQ(describe(error.codingPath()), c.path) << c.json;
    }
  }
}

// A number past 64 bits or past a double's range is valid JSON: it fails where it is read as an
// integer (or, past a double's range, as a double), reads as the nearest double where one is,
// and is a number wherever something else is expected.
TEST(JSONDecoder, NumbersTooLargeToHoldFailOnlyWhereTheyAreRead) {
  JSONDecoder decoder;
  EXPECT_EQ(decoder.decode<std::vector<double>>(
                Data("[123456789012345678901234567890, 1.5, -9223372036854775809, 1e-999]")),
            // The nearest double to the third, -2^63, would pass for an integer it is not; it
            // reads one step further out.
            (std::vector<double>{1.2345678901234568e29, 1.5, -9223372036854777856.0, 0}));
  // Digits inside a string are text, even after an escaped quote, which does not end the string.
  EXPECT_EQ(decoder.decode<std::vector<std::string>>(Data(R"(["1e999 \" 1e999", "-1"])")),
            (std::vector<std::string>{"1e999 \" 1e999", "-1"}));
  struct Case {
    const char* json;
    bool asIntegers;
    DecodingError::Kind kind;
    const char* path;
  };
  // The last row has both an oversized number and a syntax error, the leading zero in 01.
  // Malformed text fails as a whole, so the error names the top level and not the element [0].
  const Case cases[] = {
      {"[1, 123456789012345678901234567890]", true, DecodingError::Kind::dataCorrupted, "[1]"},
      {"[-9223372036854775809]", true, DecodingError::Kind::dataCorrupted, "[0]"},
      {"[18446744073709551616]", true, DecodingError::Kind::dataCorrupted, "[0]"},
      {"[0.5, 1e999]", false, DecodingError::Kind::dataCorrupted, "[1]"},
      {"[-1E+400]", false, DecodingError::Kind::dataCorrupted, "[0]"},
      {"[[1e999], 01]", false, DecodingError::Kind::dataCorrupted, "the top level"},
  };
  for (const auto& c : cases) {
    try {
      if (c.asIntegers)
        decoder.decode<std::vector<std::int64_t>>(Data(c.json));
      else
        decoder.decode<std::vector<double>>(Data(c.json));
      ADD_FAILURE() << c.json << " decoded";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.json << ": " << error.what();
      EXPECT_EQ(describe(error.codingPath()), c.path) << c.json;
    }
  }
  try {
    // An oversized number asked for as a string is reported for its kind, not its size:
    // typeMismatch, where reading it as a double gives dataCorrupted.
    decoder.decode<std::vector<std::string>>(Data(R"(["a", 1e999])"));
    ADD_FAILURE() << "a number decoded as a string";
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch) << error.what();
    EXPECT_EQ(describe(error.codingPath()), "[1]");
  }
}

TEST(JSONEncoder, EveryTextReadsBackAsWritten) {
  std::vector<std::string> texts;
  // One text for each of the 128 ASCII characters, NUL included; the count-and-character
  // constructor keeps the NUL that a C string would end at.
  for (int c = 0; c < 0x80; ++c) texts.emplace_back(1, char(c));
  // Sequences of two, three and four bytes, ending with U+FFFF and U+10FFFF, the last code points
  // of the three-byte and four-byte forms.
  texts.emplace_back("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF");
  texts.emplace_back("\xC2\x80\xC2\x9B\xC2\x9F\u202e\u2069\u061c");
  // Each quote is written as two characters, so this text doubles to 200,000 between its own
  // quotes.
  texts.emplace_back(100000, '"');
  auto data = JSONEncoder().encode(texts);
  EXPECT_EQ(JSONDecoder().decode<std::vector<std::string>>(data), texts);

  // Compared for exact equality, so the written digits must identify each double; 1.0 / 3 needs
  // many of them and -2.5e-310 is subnormal.
  const std::vector<double> numbers = {0.1, 1.0 / 3, -2.5e-310, 123456789012345680000.0};
  EXPECT_EQ(JSONDecoder().decode<std::vector<double>>(JSONEncoder().encode(numbers)), numbers);
  // The encoder reports infinity as its own EncodingError, while the bare writer throws
  // invalid_argument for it.
  EXPECT_THROW(JSONEncoder().encode(std::vector<double>{INFINITY}), EncodingError);
}

}  // namespace
}  // namespace tests
