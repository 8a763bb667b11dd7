/*
 * Checks which known name, if there is one, is suggested for a mistyped word. Tables pair a text
 * with the expected name, and one helper looks each text up in a list of names. The cases cover
 * slips of a letter, letter case, beginnings of a name and swapped neighbours.
 */
#include "cli/Nearest.h"

#include <gtest/gtest.h>

#include <span>

namespace tests {
namespace {

struct Case {
  const char* text;
  const char* nearest;  // nullptr: no suggestion
};

void expectNearest(std::span<const Case> cases, const std::vector<std::string>& names) {
  for (const Case& c : cases) {
    auto nearest = cli::nearestName(c.text, names);
    // The null case is split off because comparing a found name with a null character pointer
    // would be undefined behaviour.
    if (c.nearest)
      EXPECT_EQ(nearest, c.nearest) << c.text;
    else
      EXPECT_FALSE(nearest) << c.text << " -> " << *nearest;
  }
}

TEST(NearestName, SuggestsOnlyANameTheTextPlausiblyMisspells) {
  const std::vector<std::string> commands = {"widgets",  "placeholder", "snapshot", "timeline",
                                             "previews", "render",      "simulate", "gallery"};
  const Case cases[] = {
      {"rendr", "render"},      {"gallary", "gallery"},
      {"Timeline", "timeline"}, {"TIMELINE", "timeline"},
      {"snap", "snapshot"},     {"placeholdr", "placeholder"},
      {"reload", nullptr},      {"", nullptr},
      {"x", nullptr},           {"sim", "simulate"},
      {"previewz", "previews"}, {"widget", "widgets"},
  };
  expectNearest(cases, commands);
  // A prefix of two names is no clue to either.
  EXPECT_FALSE(cli::nearestName("s", {"snapshot", "simulate"}));
  // "pre" begins both names, whereas "sim" in the table above begins just one and is therefore
  // completed.
  EXPECT_FALSE(cli::nearestName("pre", {"previews", "preview-all"}));
}

TEST(NearestName, TwoNeighboursSwappedAreOneSlip) {
  const std::vector<std::string> commands = {"read",   "read-type", "write", "delete",
                                             "export", "import",    "check"};
  // "raed" is "read" with its middle letters swapped, and "dread" has one letter too many. "dare"
  // has the same letters as "read" but no single swap leads there, so it gets no suggestion.
  const Case cases[] = {{"raed", "read"},     {"wirte", "write"}, {"chekc", "check"},
                        {"imoprt", "import"}, {"dread", "read"},  {"dare", nullptr}};
  expectNearest(cases, commands);
}

}  // namespace
}  // namespace tests
