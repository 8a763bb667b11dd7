#include <gtest/gtest.h>

#include <string>

#include "tests/faults/FaultSuite.h"

// Whatever the main app stores, the host gets a timeline or one line saying why not, and the
// stored techniques stay as the app wrote them.
namespace tests {
namespace {

std::string records(int count, const std::string& text) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i) json += ',';
    json += R"({"id":")" + std::to_string(i) + R"(","text":")" + text +
            R"(","color":"#CDF1FF","url":"tovel-technique-widget://)" + std::to_string(i) + R"("})";
  }
  return json + "]";
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

struct Hostile {
  const char* name;
  std::string data;
  int exitStatus;
  const char* expected;  // in the host's output (standard output, or standard error when it fails)
};

TEST_F(FaultSuite, HostileTechniqueDataGivesATimelineOrOneLine) {
  const Hostile cases[] = {
      {"nested past the decoder's depth", std::string(100'000, '[') + std::string(100'000, ']'), 0,
       "Failed to decode available objects: dataCorrupted"},
      {"invalid UTF-8", "[{\"id\":\"1\",\"text\":\"\xC3\x28\",\"color\":\"c\",\"url\":\"u\"}]", 0,
       "Failed to decode available objects: dataCorrupted"},
      {"not JSON at all", std::string("\x00\x01\x02garbage", 10), 0,
       "Failed to decode available objects: dataCorrupted"},
      {"300,000 records", records(300'000, "xxxxxxxx"), 0, ": 1 entry\n"},
      // More than the view archive carries; the widget shows its start, as much as fits.
      {"one text of 5 MB", records(1, std::string(5'000'000, 'x')), 0, ": 1 entry\n"},
      // Cut where the widget stops showing it, on a whole character.
      {"one text of 6 MB in three-byte characters", records(1, repeated("\u2603", 2'000'000)), 0,
       ": 1 entry\n"},
  };
  // The largest list must fit the host's usual 10 s limit, as on the phone a slow extension is
  // ended: the list is checked as it streams, a sanitized extension on two busy cores included.
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    storeTechniques(c.data);
    auto run = host({"timeline", "TovelWidgets"});
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.standardError;
    const std::string& said = c.exitStatus == 0 ? run.standardOutput : run.standardError;
    EXPECT_NE(said.find(c.expected), std::string::npos) << said.substr(0, 500);
    if (c.exitStatus != 0) {
      EXPECT_TRUE(endsInOneLineFeed(run.standardError));
    }
    EXPECT_TRUE(storedBytes(suiteFile(), kTechniqueData) == c.data) << "the stored data changed";
  }
}

}  // namespace
}  // namespace tests
