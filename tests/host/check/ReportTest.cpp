/*
 * Builds one small check report by hand and sends it through every form the checker writes: JSON,
 * JUnit XML, a text table and an HTML page. Sightings are the raw input; groupFindings folds them
 * into findings, which the writers take beside the report. The JSON path also runs backwards,
 * through reading and merging, and there the tests compare whole JSON texts instead of single
 * fields. The expected counts in the later tests all follow from what sampleReport puts in, so a
 * change there moves them too.
 */
#include "host/check/CheckReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/check/CheckJUnit.h"
#include "host/check/CheckPage.h"
#include "host/check/CheckTable.h"
#include "host/check/MissingTapURL.h"
#include "host/check/ReportJSON.h"
#include "host/check/SlowRequest.h"
#include "host/check/TextContrast.h"
#include "host/support/HostError.h"

namespace host::check {
namespace {

using widgetkit::WidgetFamily;

// A report of two widgets: sightings of an error and a warning in pictures, and of an answer.
CheckReport sampleReport() {
  CheckReport report;
  report.matrix = fullMatrix({"de"});
  report.matrix.texts = {"built-in Thai", "suite record 1 (12 characters)"};
  report.seed = 1;
  report.now = foundation::Date::fromISO8601("2026-06-15T09:00:00Z");
  // The counts are set by hand, not derived from the sightings. Neither 40 nor 400 divides by 3,
  // so cutting the report into three shards leaves a remainder to place.
  report.drawn = 40;
  report.checked = 400;
  // The second kind carries angle brackets so that the XML and HTML tests can tell whether a name
  // is escaped.
  for (const char* kind : {"Moments", "<Tiles>"}) {
    report.coverage.push_back(
        {kind, WidgetFamily::systemSmall, {EntryRequest::timeline}, 2, report.matrix.texts});
    // Two entries at two text sizes give each picture rule four sightings per widget, which group
    // into one finding. With the slow answer below that makes 9 sightings but 3 findings per
    // widget, so 18 and 6 in the whole report.
    for (std::size_t entry = 0; entry < 2; ++entry)
      for (ui::ContentSizeCategory size :
           {ui::ContentSizeCategory::large, ui::ContentSizeCategory::accessibility5}) {
        PhoneSettings settings;
        settings.kind = kind;
        settings.textSize = size;
        settings.mode = RenderMode::accented;
        settings.tint = kLightTint;
        // The badness grows with the entry, 4.5 and then 5.5, so the sightings grouped into one
        // finding are not all equally bad.
        report.sightings.push_back({&kTextContrast.rule,
                                    settings,
                                    true,
                                    entry,
                                    "built-in Thai",
                                    {"contrast 1.00:1", 4.5 + double(entry)},
                                    std::nullopt});
        // Back to full color with the white tint, so this sighting's picture key differs from that
        // of the contrast sighting above.
        settings.mode = RenderMode::fullColor;
        settings.tint = kWhite;
        report.sightings.push_back({&kMissingTapURL.rule,
                                    settings,
                                    true,
                                    entry,
                                    "suite record 1 (12 characters)",
                                    {"no URL", 1},
                                    std::nullopt});
      }
    PhoneSettings asked;
    asked.kind = kind;
    // A slow request concerns an answer and not a picture, hence the false where the sightings
    // above have true; only the kind is set in its settings.
    report.sightings.push_back({&kSlowRequest.rule,
                                asked,
                                false,
                                0,
                                "built-in Thai",
                                {"took 0.700 s", 0.7},
                                std::nullopt});
  }
  return report;
}

// Groups the sightings afresh on each call, so comparing two of these texts compares the grouping
// as well as the report. Without pictures, no finding is given an image file.
std::string jsonOf(const CheckReport& report,
                   const std::vector<std::optional<std::string>>& pictures = {}) {
  return reportJSON(report, groupFindings(report.sightings, report.matrix, report.coverage),
                    Severity::error, pictures);
}

// What the JSON says is what reading it gives back: the same document, to the byte.
TEST(CheckReport, ReadsBackWhatItsJSONSays) {
  const CheckReport report = sampleReport();
  const std::string json = jsonOf(report);
  // The matrix is compared directly; everything else is compared by writing the report that was
  // read once more, which shows any field lost or altered on the way.
  const CheckReport read = reportFromJSON(json);
  EXPECT_EQ(read.matrix, report.matrix);
  EXPECT_EQ(jsonOf(read), json);
}

// Cuts a report into count shards as separate runs would leave them, each passed through its JSON,
// so that merging works on what was read and not on the original objects.
std::vector<CheckReport> shardsOf(const CheckReport& report, std::size_t count) {
  std::vector<CheckReport> shards;
  for (std::size_t index = 0; index < count; ++index) {
    CheckReport shard = report;
    shard.shard = {index, count};
    shard.sightings.clear();
    // The first shard takes the remainder so that the sums come out exact: 40 drawn in three
    // shards is 14, 13 and 13, and 400 checked is 134, 133 and 133.
    shard.drawn = report.drawn / count + (index == 0 ? report.drawn % count : 0);
    shard.checked = report.checked / count + (index == 0 ? report.checked % count : 0);
    // Each sighting goes to the one shard whose slice holds its key. The detail and the entry are
    // part of the key because both entries of a widget share the same settings and would otherwise
    // stay together.
    for (const Sighting& sighting : report.sightings)
      if (shard.shard.holds(pictureKey(sighting.settings) + sighting.observation.detail +
                            std::to_string(sighting.entry)))
        shard.sightings.push_back(sighting);
    shards.push_back(reportFromJSON(jsonOf(shard)));
  }
  return shards;
}

// Shards read back from their JSON and merged give what the whole check gives; shards of
// another check, one missing or one given twice are refused, naming which.
TEST(CheckReport, MergedShardsGiveWhatTheWholeCheckGives) {
  const CheckReport report = sampleReport();
  std::vector<CheckReport> shards = shardsOf(report, 3);
  // Merging meets the sightings in shard order, not in the order they were made, so equal JSON
  // also shows that this order leaves no trace.
  EXPECT_EQ(jsonOf(merged(shards)), jsonOf(report));

  struct Case {
    const char* name;
    std::vector<CheckReport> shards;
    const char* error;
  };
  // One text size less gives the second shard another matrix while its index and count still fit,
  // so only the comparison of the checks can refuse it. Indexes start at 0 but messages count from
  // 1: index 1 of 3 is "shard 2/3".
  std::vector<CheckReport> other = shards;
  other[1].matrix.textSizes.pop_back();
  const Case cases[] = {
      {"one missing", {shards[0], shards[2]}, "shard 2/3 is missing"},
      {"one twice", {shards[0], shards[1], shards[1]}, "shard 2/3 is given twice"},
      {"another check", other, "shard 2/3 is of another check than shard 1/3"},
  };
  for (const Case& c : cases) {
    try {
      // Reaching the next line means nothing was thrown, which is the failure here. Only the start
      // of the message is compared, so it may go on with more detail.
      merged(c.shards);
      ADD_FAILURE() << c.name << " merged";
    } catch (const HostError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.error)) << c.name << ": " << error.what();
    }
  }
}

TEST(CheckReport, AFileThatIsNoReportIsRefusedSayingWhy) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each text gets further than the one before: the first is no object, the second has the right
  // format number but another command, and the third is a check whose shard count of 0 leaves no
  // slice to belong to.
  const Case cases[] = {
      {"[]", "no JSON object"},
      {R"({"format":1,"command":"gallery"})", "not of format 1"},
      {R"({"format":1,"command":"check","shard":{"index":1,"count":0}})", "no shard of a count"},
  };
  for (const Case& c : cases) {
    try {
      reportFromJSON(c.json);
      ADD_FAILURE() << c.json << " read";
    } catch (const HostError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

// One case per widget, family and rule; failed where a finding reaches the level.
TEST(CheckReport, JUnitHasACaseForEachWidgetFamilyAndRuleFailedAtTheLevel) {
  const CheckReport report = sampleReport();
  const auto findings = groupFindings(report.sightings, report.matrix, report.coverage);
  // Counts opening tags only: the leading bracket leaves out the failures attribute and the
  // closing tags.
  const auto failures = [](const std::string& xml) {
    std::size_t count = 0;
    for (std::size_t at = xml.find("<failure "); at != std::string::npos;
         at = xml.find("<failure ", at + 1))
      ++count;
    return count;
  };
  const std::string atError = checkJUnit(report, findings, Severity::error);
  // Two widgets in one family each make 24 cases, so 12 rules apiece. At the error level only the
  // contrast finding of each widget fails, which is 2; at the warning level the missing URL and
  // the slow request fail as well, which is 6.
  EXPECT_NE(atError.find("<testsuites tests=\"24\" failures=\"2\">"), std::string::npos) << atError;
  EXPECT_NE(atError.find(R"(classname="&lt;Tiles&gt;.systemSmall")"), std::string::npos);
  EXPECT_EQ(failures(checkJUnit(report, findings, Severity::warning)), 6u);
}

TEST(CheckReport, TheTableAndThePageSayWhatWasFoundWhere) {
  const CheckReport report = sampleReport();
  const auto findings = groupFindings(report.sightings, report.matrix, report.coverage);
  const auto lines = findingsTable(report, findings, Severity::error);
  // One row per finding, plus the opening summary, the column heads and the closing verdict: 9
  // lines for 6 findings.
  ASSERT_EQ(lines.size(), findings.size() + 3);
  EXPECT_EQ(lines.front(), "check: 40 pictures drawn for 400 pictures of the matrix");
  EXPECT_TRUE(lines[1].starts_with("SEVERITY  RULE"));
  // Moments entered the report first, yet Tiles heads the rows, so the order is not that of the
  // sightings.
  EXPECT_TRUE(lines[2].starts_with("error     text-contrast    <Tiles>  small")) << lines[2];
  EXPECT_EQ(lines.back(), "check: 6 findings, 2 errors, 4 warnings; failed at --fail-on error");

  // Pictures are matched to findings by position, and an empty slot means a finding without one.
  // Only the first has a file here.
  std::vector<std::optional<std::string>> pictures(findings.size());
  pictures[0] = "finding-1.png";
  const std::string page = checkPageHTML(report, findings, pictures, Severity::error);
  EXPECT_NE(page.find("<img src=\"finding-1.png\""), std::string::npos);
  // The raw name must appear nowhere in the page, and the escaped one must, so leaving the name
  // out would not pass either.
  EXPECT_EQ(page.find("<Tiles>"), std::string::npos);
  EXPECT_NE(page.find("&lt;Tiles&gt;"), std::string::npos);
}

}  // namespace
}  // namespace host::check
