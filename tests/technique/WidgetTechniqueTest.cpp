/*
 * Checks how lists of WidgetTechnique records are read from JSON and written back. Sample texts
 * that decode, texts that fail and lists built to be cut at awkward places come from separate
 * functions, so that several tests can share them. Each failing text is paired with the kind of
 * error and the place that its description must name. The same texts are then read a second way,
 * window by window, and must give the same records or the same error as the list decoded in one
 * go. The last tests cover encoding, the coding keys and the built-in samples.
 */
#include "technique/WidgetTechnique.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/JSONArrayDecoder.h"

namespace tests {
namespace {

using namespace tovel;

using foundation::Data;
using foundation::DecodingError;
using Kind = DecodingError::Kind;

// Decodes the whole list or throws DecodingError; one bad record means that no list is returned.
std::vector<WidgetTechnique> decodeList(std::string_view json) {
  return foundation::JSONDecoder().decode<std::vector<WidgetTechnique>>(Data(json));
}

// Compares member by member, so that a failure shows which of the four differs.
void expectSame(const WidgetTechnique& actual, const WidgetTechnique& expected) {
  EXPECT_EQ(actual.id, expected.id);
  EXPECT_EQ(actual.text, expected.text);
  EXPECT_EQ(actual.color, expected.color);
  EXPECT_EQ(actual.url, expected.url);
}

// The one record that every text in accepted() must decode to.
const WidgetTechnique kSample{"7", "Breathe", "#CDF1FF", "tovel-technique-widget://7"};

// Each text holds exactly one record equal to kSample, differing in member order, unknown members
// or white space. A member named "Text" counts as unknown, since names are matched by case. The
// window test reads these texts too.
std::vector<std::string> accepted() {
  return {
      R"([{"id":"7","text":"Breathe","color":"#CDF1FF","url":"tovel-technique-widget://7"}])",
      R"([{"url":"tovel-technique-widget://7","color":"#CDF1FF","text":"Breathe","id":"7"}])",
      (R"([{"id":"7","text":"Breathe","color":"#CDF1FF","url":"tovel-technique-widget://7",)"
       R"("extra":{"nested":[1,2,null]},"Text":"other"}])"),
      (" \n\t[ {\"id\" : \"7\", \"text\":\"Breathe\", \"color\":\"#CDF1FF\",\r\n"
       "\"url\":\"tovel-technique-widget://7\"} ] \n"),
      // Numbers no 64-bit integer or double holds are valid JSON, and ignored like any other.
      (R"([{"id":"7","text":"Breathe","big":123456789012345678901234567890,"color":"#CDF1FF",)"
       R"("low":-9223372036854775809,"url":"tovel-technique-widget://7","far":[1e999,-1E+999]}])"),
  };
}

TEST(WidgetTechnique, DecodesWhateverTheMemberOrderAndExtraMembers) {
  for (const std::string& json : accepted()) {
    auto list = decodeList(json);
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_EQ(list.size(), 1u) << json;
    expectSame(list[0], kSample);
  }
}

TEST(WidgetTechnique, KeepsTextsAsTheyAre) {
  struct Case {
    const char* json;
    WidgetTechnique expected;
  };
  const Case cases[] = {
      {R"([{"id":"","text":"","color":"","url":""}])", {"", "", "", ""}},
      {R"([{"id":"1","text":"caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \n","color":"c","url":"not a url"}])",
       {"1", "caf\xC3\xA9 \xF0\x9F\x98\x80 \"q\" \\ / \n", "c", "not a url"}},
      {R"([{"id":"1","text":"a\u0000b","color":"c","url":"u"}])",
       {"1", std::string("a\0b", 3), "c", "u"}},
      {R"([{"id":"1","text":"x","color":"c","url":"u"},{"id":"1","text":"x","color":"c","url":"u"}])",
       {"1", "x", "c", "u"}},
  };
  for (const auto& c : cases) {
    auto list = decodeList(c.json);
    ASSERT_FALSE(list.empty()) << c.json;
    // The last case holds two equal records, so every element is compared, not just the first.
    for (const auto& technique : list) expectSame(technique, c.expected);
  }
  EXPECT_TRUE(decodeList("[]").empty());
  // Of two members with one name, the first is read.
  expectSame(decodeList(R"([{"id":"a","id":"b","text":"t","color":"c","url":"u"}])")[0],
             {"a", "t", "c", "u"});
}

struct Failure {
  // Also serves as the gtest parameter name, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  // A std::string rather than a C string, as one of the cases contains a NUL byte.
  std::string json;
  Kind kind;
  std::string path;  // as the error describes it
};

// `json` with its '#' replaced by a NUL byte.
std::string withRawNul(std::string json) {
  // The text must contain a '#', since the result of find is used unchecked; the first one is
  // replaced.
  json[json.find('#')] = '\0';
  return json;
}

// The path follows from where the decoder gives up. A missing member is reported at its record, as
// "[0]"; a member of the wrong type at the member, as "[0].id"; and text that is not valid JSON at
// the top level, even when the fault sits deep inside. A null counts as a value not found, not as
// a wrong type. The cases with a huge number check that ignoring it does not hide a syntax fault
// further on.
std::vector<Failure> failures() {
  return {
      {"colorMissing", R"([{"id":"1","text":"t","url":"u"}])", Kind::keyNotFound, "[0]"},
      {"idMissing", R"([{"text":"t","color":"c","url":"u"}])", Kind::keyNotFound, "[0]"},
      {"textMissing", R"([{"id":"1","color":"c","url":"u"}])", Kind::keyNotFound, "[0]"},
      {"urlMissing", R"([{"id":"1","text":"t","color":"c"}])", Kind::keyNotFound, "[0]"},
      {"textInOtherCase", R"([{"id":"1","Text":"t","color":"c","url":"u"}])", Kind::keyNotFound,
       "[0]"},
      {"secondLacksURL",
       R"([{"id":"1","text":"t","color":"c","url":"u"},{"id":"2","text":"t","color":"c"}])",
       Kind::keyNotFound, "[1]"},
      {"idIsNumber", R"([{"id":1,"text":"t","color":"c","url":"u"}])", Kind::typeMismatch,
       "[0].id"},
      {"urlIsBoolean", R"([{"id":"1","text":"t","color":"c","url":true}])", Kind::typeMismatch,
       "[0].url"},
      {"textIsArray", R"([{"id":"1","text":["t"],"color":"c","url":"u"}])", Kind::typeMismatch,
       "[0].text"},
      {"colorIsObject", R"([{"id":"1","text":"t","color":{},"url":"u"}])", Kind::typeMismatch,
       "[0].color"},
      {"idIsNull", R"([{"id":null,"text":"t","color":"c","url":"u"}])", Kind::valueNotFound,
       "[0].id"},
      {"objectNotArray", R"({"id":"1","text":"t","color":"c","url":"u"})", Kind::typeMismatch,
       "the top level"},
      {"elementIsString", R"(["technique"])", Kind::typeMismatch, "[0]"},
      {"elementIsNull", R"([null])", Kind::valueNotFound, "[0]"},
      {"empty", "", Kind::dataCorrupted, "the top level"},
      {"trailingComma", R"([{"id":"1","text":"t","color":"c","url":"u"},])", Kind::dataCorrupted,
       "the top level"},
      {"comment", "[/* no */]", Kind::dataCorrupted, "the top level"},
      {"singleQuotes", "[{'id':'1'}]", Kind::dataCorrupted, "the top level"},
      {"trailingText", "[] []", Kind::dataCorrupted, "the top level"},
      {"invalidUTF8", "[{\"id\":\"\xFF\xFE\",\"text\":\"t\",\"color\":\"c\",\"url\":\"u\"}]",
       Kind::dataCorrupted, "the top level"},
      {"overlongUTF8", "[\"\xC0\xAF\"]", Kind::dataCorrupted, "the top level"},
      {"loneSurrogate", R"([{"id":"\ud800","text":"t","color":"c","url":"u"}])",
       Kind::dataCorrupted, "the top level"},
      {"rawNulInString", withRawNul(R"([{"id":"a#b","text":"t","color":"c","url":"u"}])"),
       Kind::dataCorrupted, "the top level"},
      {"rawNewlineInString", "[{\"id\":\"a\nb\",\"text\":\"t\",\"color\":\"c\",\"url\":\"u\"}]",
       Kind::dataCorrupted, "the top level"},
      {"byteOrderMark", "\xEF\xBB\xBF[]", Kind::dataCorrupted, "the top level"},
      {"deepNesting", std::string(100000, '[') + std::string(100000, ']'), Kind::dataCorrupted,
       "the top level"},
      {"unclosedNesting", std::string(100000, '['), Kind::dataCorrupted, "the top level"},
      {"badNumberBesideABigOne",
       R"([{"id":"1","text":"t","color":"c","url":"u","x":123456789012345678901234567890,"y":01}])",
       Kind::dataCorrupted, "the top level"},
      {"badLiteralBesideABigOne",
       R"([{"id":"1","text":"t","color":"c","url":"u","x":[1e999,tru]}])", Kind::dataCorrupted,
       "the top level"},
      {"bigNumberAsId",
       R"([{"id":123456789012345678901234567890,"text":"t","color":"c","url":"u"}])",
       Kind::typeMismatch, "[0].id"},
      {"deepInsideIgnoredMember",
       R"([{"id":"1","text":"t","color":"c","url":"u","x":)" + std::string(600, '[') +
           std::string(600, ']') + "}]",
       Kind::dataCorrupted, "the top level"},
  };
}

// Names the case in test listings, where gtest would otherwise print the bytes of its strings.
void PrintTo(const Failure& failure, std::ostream* out) {
  *out << failure.name;
}

// Runs its test once for each entry of failures().
class Undecodable : public testing::TestWithParam<Failure> {};

TEST_P(Undecodable, FailsTheWholeListWithOneLineThatQuotesNothing) {
  const Failure& failure = GetParam();
  try {
    decodeList(failure.json);
    // Reached only if nothing was thrown, which makes an accepted text a failure of the test.
    FAIL() << "decoded";
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), failure.kind) << error.description();
    std::string description = error.description();
    // The description has to begin with kind and place, such as "typeMismatch at [0].id:" if the
    // kind is named as its enumerator.
    EXPECT_TRUE(description.starts_with(std::string(names::name(failure.kind)) + " at " +
                                        failure.path + ":"))
        << description;
    EXPECT_EQ(description.find('\n'), std::string::npos) << description;
    // Values from the sample records must not turn up in the message. The one-letter values are
    // looked for with their quotes, since the bare letters occur in ordinary words.
    for (const char* stored : {"technique", "\"t\"", "\"c\"", "\"u\""})
      EXPECT_EQ(description.find(stored), std::string::npos) << description;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Undecodable, testing::ValuesIn(failures()),
                         [](const auto& info) { return info.param.name; });

// What a list reads as, records or error, for comparing two ways of reading it.
struct Reading {
  // Each entry is id, text, color and url, in that order. Records gathered before an error stay
  // here, so two readings that fail at different moments compare as unequal.
  std::vector<std::array<std::string, 4>> records;
  // Empty as long as nothing was thrown.
  std::string error;
  friend bool operator==(const Reading&, const Reading&) = default;
};

Reading readWhole(std::string_view json) {
  Reading reading;
  try {
    // Decoding finishes before the first record is added, so a list that fails leaves no records
    // beside its error.
    for (const auto& t : decodeList(json))
      reading.records.push_back({t.id, t.text, t.color, t.url});
  } catch (const DecodingError& error) {
    reading.error = error.description();
  }
  return reading;
}

Reading readInWindows(std::string_view json, std::size_t windowBytes) {
  Reading reading;
  try {
    // The constructor is inside the try as well, since it may be the one to throw. To equal
    // readWhole, a bad list has to be reported before item() hands out its first record; otherwise
    // the records already collected would make the readings differ.
    foundation::JSONArrayDecoder<WidgetTechnique> list(json, windowBytes);
    for (std::size_t i = 0; i < list.count(); ++i) {
      auto t = list.item(i);
      reading.records.push_back({t.id, t.text, t.color, t.url});
    }
  } catch (const DecodingError& error) {
    reading.error = error.description();
  }
  return reading;
}

// Whether the text is an array of valid JSON, as the decoder's parser reads it whole.
bool isValidArray(std::string_view json) {
  // Takes the same depth limit as the decoder, so that both call the same nested texts invalid.
  foundation::jsonDecoding::Parser parser(foundation::JSONDecoder::kMaximumDepth);
  const Data data(json);
  try {
    // Asking for the array's size turns valid JSON with another top level, such as an object, into
    // a DecodingError. The elements' own types are not looked at, so a list with a malformed
    // record still counts as valid.
    foundation::jsonDecoding::arraySizeOf(parser.parse(data.view()),
                                          foundation::CodingPathLink::root());
    return true;
  } catch (const DecodingError&) {
    return false;
  }
}

bool readsThroughInWindows(std::string_view json, std::size_t windowBytes) {
  foundation::jsonDecoding::ArrayWindows windows(json, windowBytes,
                                                 foundation::JSONDecoder::kMaximumDepth);
  // The callback ignores its elements; what matters is whether the walk gets to the end of the
  // text, which the test compares with isValidArray.
  return windows.forEachItem([](void*, foundation::jsonDecoding::Element, std::size_t) {}, nullptr);
}

// `count` records, each made by `record` from its index, joined by `separator`.
std::string listOf(int count, const std::function<std::string(int)>& record,
                   const std::string& separator = ",") {
  std::string json = "[";
  // The separator goes in front of each record but the first, so a count of 0 gives "[]" and 1
  // gives no separator.
  for (int i = 0; i < count; ++i) json += (i ? separator : "") + record(i);
  return json + "]";
}

// The text and the extra members are spliced in as raw JSON. Text must therefore be escaped
// already, and extra must begin with its own comma.
std::string recordWith(int i, const std::string& text, const std::string& extra = "") {
  return R"({"id":")" + std::to_string(i) + R"(","text":")" + text +
         R"(","color":"#CDF1FF","url":"u")" + extra + "}";
}

// Lists whose windows may be cut anywhere: at commas inside texts, escapes and ignored members,
// and with the fault, if any, far from the start.
std::vector<std::string> listsToCut() {
  const auto plain = [](int i) { return recordWith(i, "t"); };
  // The text holds "},{" both bare and between escaped quotes, and ends in an escaped backslash
  // right before the closing quote. A reader that looked for record boundaries without tracking
  // strings, or took that last quote for an escaped one, would cut in the wrong place.
  const auto tricky = [](int i) {
    return recordWith(i, R"(a},{b \"},{\" c\\)", R"(,"x":[{"y":"},{"},{"z":[1,{}]}])");
  };
  // Puts the fault in the place of one whole record and leaves the others as they are.
  const auto faultAt = [](int at, const std::string& fault) {
    return [at, fault](int i) { return i == at ? fault : recordWith(i, "t"); };
  };
  // Swaps the last "u", quotes included, for the unfinished literal tru. In these lists that is
  // the link of the last record, so the syntax fault comes after everything else.
  const auto lastURLAsLiteral = [](std::string json) {
    return json.replace(json.rfind(R"("u")"), 3, "tru");
  };
  // The list and the record around the brackets add two levels, so 509, 510 and 511 brackets reach
  // depths of 511, 512 and 513. Just the fourth of the five records carries them, in a member that
  // decoding ignores.
  const auto nestedIgnored = [](int brackets) {
    return listOf(5, [brackets](int i) {
      return recordWith(i, "t",
                        i == 3 ? R"(,"x":)" + std::string(std::size_t(brackets), '[') +
                                     std::string(std::size_t(brackets), ']')
                               : "");
    });
  };
  return {
      listOf(60, tricky),
      listOf(2000, tricky),  // more than one window of the decoder's own size
      listOf(40, plain, " ,\n  "),
      "[ \n ]",
      "[\n" + listOf(30, plain).substr(1),
      listOf(30, plain) + " \r\n",
      listOf(30, plain) + "]",
      listOf(30, plain) + std::string("\0", 1),
      listOf(30, plain).replace(40, 1, ",,"),
      listOf(30, plain).insert(1, ","),
      listOf(30, faultAt(25, R"({"id":"25","text":"t","color":"c","url":tru})")),
      listOf(30, faultAt(25, R"({"id":"25","text":"t","color":"c"})")),
      listOf(30, faultAt(25, "{\"id\":\"25\",\"text\":\"\xFF\",\"color\":\"c\",\"url\":\"u\"}")),
      listOf(30,
             faultAt(25, recordWith(25, "t", R"(,"n":1e999,"m":123456789012345678901234567890)"))),
      // A record that fails first, then a fault of the text itself: the text's fault stands.
      listOf(30, faultAt(2, R"({"id":"2","text":"t","url":"u"})")) + ",",
      lastURLAsLiteral(listOf(30, faultAt(2, R"({"id":2,"text":"t","color":"c","url":"u"})"))),
      nestedIgnored(509),
      nestedIgnored(510),
      nestedIgnored(511),
  };
}

// The store reads the list in windows so as to hold no more than one of them parsed; whatever
// the list, and wherever its windows are cut, it reads as the list decoded whole. Only a text
// that is no array of valid JSON is parsed whole, for the error that names its fault.
TEST(WidgetTechnique, AListReadInWindowsReadsAsTheWholeList) {
  // Texts that decode and texts that fail go through the same comparison, since the errors have to
  // agree word for word too.
  std::vector<std::string> lists = accepted();
  for (const Failure& failure : failures()) lists.push_back(failure.json);
  for (std::string& list : listsToCut()) lists.push_back(std::move(list));
  // A long list as the encoder itself writes it, beside the ones put together by hand.
  lists.emplace_back(foundation::JSONEncoder()
                         .encode(std::vector<WidgetTechnique>(3000, WidgetTechnique::previewData))
                         .view());
  for (const std::string& json : lists) {
    const Reading whole = readWhole(json);
    const bool validArray = isValidArray(json);
    // The smallest windows are shorter than any complete record, so records have to be put
    // together across several of them. The last size is the decoder's own.
    for (std::size_t windowBytes :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(64),
          std::size_t(4096), foundation::JSONArrayDecoder<WidgetTechnique>::kWindowBytes}) {
      SCOPED_TRACE("windows of " + std::to_string(windowBytes) + " bytes: " + json.substr(0, 120));
      // Compared with == inside EXPECT_TRUE, so that a failure does not print thousands of
      // records; the trace names the list and the window size.
      EXPECT_TRUE(readInWindows(json, windowBytes) == whole);
      EXPECT_EQ(readsThroughInWindows(json, windowBytes), validArray);
    }
  }
}

TEST(WidgetTechnique, SurvivesAHugeTextMember) {
  // Ten mebibytes in a single string, far more than any other text decoded here.
  std::string big(10 * 1024 * 1024, 'a');
  auto list = decodeList(R"([{"id":"1","text":")" + big + R"(","color":"c","url":"u"}])");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].text.size(), big.size());
}

TEST(WidgetTechnique, EncodingThenDecodingGivesTheRecordBack) {
  const WidgetTechnique samples[] = {
      WidgetTechnique::previewData,
      WidgetTechnique::loading,
      {"", "", "", ""},
      {"\x01\x1F\x7F", "\"\\/\b\f\n\r\t", std::string("\0\0", 2), "\xE2\x80\xA8 \xF0\x9F\x98\x80"},
  };
  for (const auto& sample : samples) {
    auto data = foundation::JSONEncoder().encode(std::vector<WidgetTechnique>{sample, sample});
    auto list = decodeList(data.view());
    ASSERT_EQ(list.size(), 2u);
    // The second copy is checked, which also shows that the first one ended where it should.
    expectSame(list[1], sample);
  }
  // Fixes the exact bytes: members in the order id, text, color, url, no white space, and slashes
  // left unescaped.
  EXPECT_EQ(foundation::JSONEncoder().encode(WidgetTechnique::previewData).view(),
            R"({"id":"1","text":"If I notice signs of anger, then I take a conscious, deep )"
            R"(breath.","color":"#CDF1FF","url":"tovel-technique-widget://1"})");
}

TEST(WidgetTechnique, RefusesToEncodeTextThatIsNotUTF8) {
  // The byte FF occurs nowhere in valid UTF-8.
  WidgetTechnique broken{"1", "t", "c", "\xFF"};
  try {
    foundation::JSONEncoder().encode(std::vector<WidgetTechnique>{broken});
    FAIL() << "encoded";
  } catch (const foundation::EncodingError& error) {
    // The error has to lead to the element and the member, not merely say that encoding failed.
    EXPECT_EQ(foundation::describe(error.codingPath()), "[0].url");
  }
}

TEST(WidgetTechnique, CodingKeysAreExactlyTheFourMemberNames) {
  using Keys = WidgetTechnique::CodingKeys;
  const std::pair<const char*, Keys::Case> named[] = {
      {"id", Keys::id}, {"text", Keys::text}, {"color", Keys::color}, {"url", Keys::url}};
  for (auto [name, key] : named) {
    // Stops at a name that yields no key, before the key is used further.
    ASSERT_EQ(Keys::fromStringValue(name), Keys{key});
    EXPECT_EQ(Keys{key}.stringValue(), name);
    EXPECT_FALSE(Keys{key}.intValue());
  }
  // Near misses: names are matched exactly, with no folding of case and no trimming of spaces.
  for (const char* other : {"", "ID", "Text", "url ", "colour"})
    EXPECT_FALSE(Keys::fromStringValue(other)) << other;
  // The keys have no integer form, so small numbers that look like positions find nothing either.
  for (int number : {0, 1, 3, -1}) EXPECT_FALSE(Keys::fromIntValue(number));
}

TEST(WidgetTechnique, SamplesHoldTheirFixedTexts) {
  // The texts are written out here because other tests use the samples as their own expected
  // values and would not notice a change.
  expectSame(WidgetTechnique::previewData,
             {"1", "If I notice signs of anger, then I take a conscious, deep breath.", "#CDF1FF",
              "tovel-technique-widget://1"});
  expectSame(WidgetTechnique::loading,
             {"2", "If I notice signs of anger, then I name 3 blue things around me.", "#CDF1FF",
              "tovel-technique-widget://2"});
}

}  // namespace
}  // namespace tests
