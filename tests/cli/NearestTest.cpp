#include "cli/Nearest.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

TEST(NearestName, SuggestsOnlyANameTheTextPlausiblyMisspells) {
  const std::vector<std::string> commands = {"widgets",  "placeholder", "snapshot", "timeline",
                                             "previews", "render",      "simulate", "gallery"};
  struct Case {
    const char* text;
    const char* nearest;  // nullptr: no suggestion
  };
  const Case cases[] = {
      {"rendr", "render"},      {"gallary", "gallery"},
      {"Timeline", "timeline"}, {"TIMELINE", "timeline"},
      {"snap", "snapshot"},     {"placeholdr", "placeholder"},
      {"reload", nullptr},      {"", nullptr},
      {"x", nullptr},           {"sim", "simulate"},
      {"previewz", "previews"}, {"widget", "widgets"},
  };
  for (const Case& c : cases) {
    auto nearest = cli::nearestName(c.text, commands);
    if (c.nearest)
      EXPECT_EQ(nearest, c.nearest) << c.text;
    else
      EXPECT_FALSE(nearest) << c.text << " -> " << *nearest;
  }
  // A prefix of two names is no clue to either.
  EXPECT_FALSE(cli::nearestName("s", {"snapshot", "simulate"}));
  EXPECT_FALSE(cli::nearestName("pre", {"previews", "preview-all"}));
}

}  // namespace
}  // namespace tests
