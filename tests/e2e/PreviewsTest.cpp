/*
 * Runs the host's `previews`, `render`, `record`, `verify` and `gallery` commands on previews and
 * checks their output, their files and the pixels of the pictures. Tests that compare pictures go
 * through one fixture helper, which runs `render`, checks the tap URL it prints and reads the PNG
 * back. Without `--extension` the host is expected to load a build that declares previews; the
 * tests that pass the shipping bundle check that it declares none and otherwise gives the same
 * answers. Usage errors are expected to exit with 2, while recording previews from a bundle
 * without them exits with 1.
 */
#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/render_engine/PngFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"

// The previews through the real host: the preview build beside it, and the shipping bundle,
// which must answer as it did before previews existed.
namespace tests {
namespace {

namespace fs = std::filesystem;

// The build must define SHIPPING_BUNDLE as a string literal holding the bundle's path. The bundle
// with previews is looked up in the same folder.
const std::string kShippingBundle = SHIPPING_BUNDLE;

class Previews : public ProgramSuite {
 protected:
  // Runs `render` as `arguments` ask and returns the picture; the run must succeed with the tap
  // URL `url`.
  host::render::Picture drawn(std::vector<std::string> arguments, const std::string& url) {
    // Counts up before use, so the first file is picture-1.png. A test that draws several pictures
    // thus never reads one back from another's file.
    const fs::path file = groups_ / ("picture-" + std::to_string(++pictures_) + ".png");
    arguments.insert(arguments.end(), {"--out", file.string()});
    auto run = host(arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // A run can exit with 0 and still report a missing image, so the message is looked for
    // separately.
    EXPECT_EQ(run.standardError.find("missing image"), std::string::npos) << run.standardError;
    // The URL ends the line, or comes before what the picture shows otherwise than it says.
    const std::string link = " px, tap URL " + url;
    // What follows the URL is part of the check: it must be the final newline or "; ". Otherwise
    // an expected link ending in //1 would also accept one ending in //11.
    EXPECT_TRUE(run.standardOutput.ends_with(link + "\n") ||
                run.standardOutput.find(link + "; ") != std::string::npos)
        << run.standardOutput;
    return host::render::engine::readPNG(file);
  }

  // Number of pictures drawn so far in this test; GoogleTest makes a new fixture for each test, so
  // it starts again at 0.
  int pictures_ = 0;
};

// Drops the low byte and compares the upper 24 bits, so 0xFFFFFF00 and 0xFFFFFFFF both count as
// white.
bool isWhite(std::uint32_t pixel) {
  return (pixel >> 8) == 0xFFFFFF;
}

TEST_F(Previews, ThePreviewBuildListsTheSOSViewsAndBothWidgets) {
  auto run = host({"previews", "--json"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  simdjson::dom::parser parser;
  simdjson::dom::array list = parser.parse(run.standardOutput).get_array();
  std::vector<std::string> listed;
  for (simdjson::dom::element preview : list) {
    std::string_view name = preview["name"];
    // A null `widget` marks a preview of a plain view; otherwise it holds the kind of the widget
    // whose entries are previewed.
    std::string widget =
        preview["widget"].is_null() ? "view" : std::string(std::string_view(preview["widget"]));
    listed.push_back(std::string(name) + " " + widget);
    EXPECT_EQ(preview["families"].get_array().size(), 2u);
  }
  // Compares the list as a whole, so the order of the previews counts and an added preview must be
  // entered here.
  EXPECT_EQ(listed,
            (std::vector<std::string>{"SOSWidget view", "SOSWidgetNoText view",
                                      "TovelWidgets-samples TovelWidgets",
                                      "EmotionResolverWidget-tools EmotionResolverWidget"}));
  auto text = host({"previews"});
  EXPECT_EQ(text.exitStatus, 0);
  EXPECT_TRUE(text.standardOutput.starts_with(
      "SOSWidget (view)\n  families: systemSmall, systemMedium\n  content margins: disabled\n"))
      << text.standardOutput;
}

TEST_F(Previews, TheSOSViewsAreDrawnFullBleedInBothFamiliesOnEveryOS) {
  for (const char* os : {"16.0", "17.0", "18.0"}) {
    for (const char* family : {"systemSmall", "systemMedium"}) {
      SCOPED_TRACE(std::string(os) + " " + family);
      auto withText = drawn({"--os", os, "render", "--preview", "SOSWidget", "--family", family},
                            "tovel-app://open?sos=1");
      auto withoutText =
          drawn({"--os", os, "render", "--preview", "SOSWidgetNoText", "--family", family},
                "tovel-app://open?sos=1");
      // Wrapping the literal in std::string makes this compare the characters; two `const char*`
      // would compare addresses.
      EXPECT_EQ(withText.width, family == std::string("systemSmall") ? 474 : 1014);
      EXPECT_EQ(withText.height, 474);
      // The artwork, not the white background, reaches the edge and the middle.
      for (const auto* picture : {&withText, &withoutText}) {
        // Two rows below the top edge at half the width: a content margin would leave the
        // background showing here.
        EXPECT_FALSE(isWhite(picture->pixel(picture->width / 2, 2)));
        EXPECT_FALSE(isWhite(picture->pixel(picture->width / 2, picture->height / 2)));
      }
      EXPECT_NE(withText, withoutText) << "the two artwork sets";
    }
  }
}

TEST_F(Previews, TheSOSArtworkTurnsAccentedOnOS18) {
  auto full = drawn({"render", "--preview", "SOSWidget"}, "tovel-app://open?sos=1");
  // No `--os` is passed, so this needs the host's default OS to support accented mode; with `--os
  // 17.0` the same request is a usage error.
  auto accented =
      drawn({"render", "--preview", "SOSWidget", "--mode", "accented"}, "tovel-app://open?sos=1");
  EXPECT_NE(full, accented);
}

TEST_F(Previews, TheTechniquePreviewDrawsTheGivenEntryNotTheProvidersPick) {
  // The stored technique has id 7, a link that no expected URL below uses. A picture made from the
  // store would therefore fail the URL check in drawn().
  storeTechniques(R"([{"id": "7", "text": "Breathe out slowly.", "color": "#CDF1FF",
                       "url": "tovel-technique-widget://7"}])");
  // Sets a known value, so that the check further down can tell whether drawing previews moved the
  // counter.
  storeCounter(4);
  // Without `--entry` the first entry is drawn. Entries are counted from 1, so the `--entry 2`
  // below is the one right after it.
  auto longest = drawn({"render", "--preview", "TovelWidgets-samples"},
                       "tovel-technique-widget://preview-longest");
  auto shortest = drawn({"render", "--preview", "TovelWidgets-samples", "--entry", "2"},
                        "tovel-technique-widget://preview-shortest");
  // Entry 11 links to technique 1 rather than to a sample of its own, and `medium` is accepted as
  // short for systemMedium, which the width of 1014 confirms.
  auto ninth =
      drawn({"render", "--preview", "TovelWidgets-samples", "--entry", "11", "--family", "medium"},
            "tovel-technique-widget://1");
  EXPECT_NE(longest, shortest);
  EXPECT_EQ(ninth.width, 1014);
  // The provider was never asked: the stored technique is not drawn and the counter stays.
  EXPECT_EQ(counter(), 4);

  // The tool's name travels in the link percent-encoded, with each space as %20. No family is
  // given, and the width of 474 shows that the small one is the default.
  auto tool =
      drawn({"render", "--preview", "EmotionResolverWidget-tools", "--entry", "9"},
            "tovel-app://open?emotionResolverTool=Re-energize%20with%20non-sleep%20deep%20rest");
  EXPECT_EQ(tool.width, 474);
}

// A preview is drawn and reported as render draws and reports a widget's entry.
TEST_F(Previews, RenderOfAPreviewReportsAsRenderOfAWidget) {
  const fs::path file = groups_ / "sos.png";
  auto run = host(
      {"render", "--preview", "SOSWidget", "--family", "medium", "--out", file.string(), "--json"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  simdjson::dom::parser parser;
  // This element lives in the parser's document, which the second parse further down replaces, so
  // everything read from it must come before that.
  simdjson::dom::element report = parser.parse(run.standardOutput);
  EXPECT_EQ(std::string_view(report["command"]), "render");
  EXPECT_EQ(std::string_view(report["file"]), file.string());
  EXPECT_EQ(std::int64_t(report["pixelWidth"]), 1014);
  EXPECT_EQ(std::string_view(report["url"]), "tovel-app://open?sos=1");
  // For a preview of a plain view, `kind` carries the preview's name, as there is no widget kind
  // to give.
  EXPECT_EQ(std::string_view(report["settings"]["kind"]), "SOSWidget");
  EXPECT_EQ(report["warnings"].get_array().size(), 0u);
  EXPECT_TRUE(fs::is_regular_file(file));

  // The font the technique preview names is not in the bundle: said as render says it.
  auto technique = host({"render", "--preview", "TovelWidgets-samples", "--out",
                         (groups_ / "t.png").string(), "--json"});
  ASSERT_EQ(technique.exitStatus, 0) << technique.standardError;
  // The notice has to reach both readers: the JSON lists it under `warnings`, and standard error
  // prints it even with `--json`.
  simdjson::dom::array warnings = parser.parse(technique.standardOutput)["warnings"].get_array();
  EXPECT_GT(warnings.size(), 0u);
  EXPECT_NE(technique.standardError.find("is drawn with the bundle's font"), std::string::npos);
}

// record and verify draw the previews as they draw widgets: each one's first entry in each of its
// families on OS 16, 17 and 18, and verify draws the set as previews because its manifest says so.
TEST_F(Previews, TheSOSViewsAreRecordedAndVerifiedOnEveryOS) {
  const fs::path set = groups_ / "previews";
  // Must run before the checks below, which read the pictures and the manifest it leaves in the
  // folder.
  auto record = host({"record", set.string(), "--previews", "--json"});
  ASSERT_EQ(record.exitStatus, 0) << record.standardError;
  simdjson::dom::parser parser;
  simdjson::dom::array pictures = parser.parse(record.standardOutput)["pictures"].get_array();
  std::size_t sos = 0;
  // Adds 1 for each match, as true converts to 1. The prefix also matches SOSWidgetNoText, so both
  // views are counted: 2 views * 2 families * 4 combinations of OS and mode = 16.
  for (simdjson::dom::element picture : pictures)
    sos += std::string_view(picture["settings"]["kind"]).starts_with("SOSWidget");
  // Two views, two families, full color on each OS and accented on 18.
  EXPECT_EQ(sos, 2u * 2 * 4);
  for (const char* os : {"16.0", "17.0", "18.0"}) {
    SCOPED_TRACE(os);
    // File names join kind, family, OS and mode with hyphens, for example
    // SOSWidget-systemMedium-16.0-fullColor.png. Changing that scheme breaks this lookup.
    const auto picture = host::render::engine::readPNG(
        set / ("SOSWidget-systemMedium-" + std::string(os) + "-fullColor.png"));
    EXPECT_EQ(picture.width, 1014);
    EXPECT_FALSE(isWhite(picture.pixel(picture.width / 2, 2))) << "drawn full bleed";
  }
  // Verifying with the flag and, below, without it must both succeed on the same folder.
  EXPECT_EQ(host({"verify", set.string(), "--previews"}).exitStatus, 0);
  // The manifest says where the set came from.
  EXPECT_EQ(host({"verify", set.string()}).exitStatus, 0);
  // Here the command line is valid and it is the bundle that has nothing to record, so the status
  // is 1, not 2.
  auto shipping =
      host({"--extension", kShippingBundle, "record", (groups_ / "none").string(), "--previews"});
  EXPECT_EQ(shipping.exitStatus, 1);
  EXPECT_NE(shipping.standardError.find("declares no previews"), std::string::npos);
}

TEST_F(Previews, TheGalleryOfPreviewsShowsEachInEveryColumn) {
  const fs::path out = groups_ / "gallery";
  auto run = host({"gallery", "--previews", "--out", out.string(), "--json"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  simdjson::dom::parser parser;
  // The expected size is 4 * 2 * 4 * 2 = 64, so a new preview, family or column changes the
  // number.
  simdjson::dom::array pictures = parser.parse(run.standardOutput)["pictures"].get_array();
  // Four previews in two families, four columns in the light and in the dark.
  EXPECT_EQ(pictures.size(), 4u * 2 * 4 * 2);
  for (simdjson::dom::element picture : pictures) {
    EXPECT_TRUE(fs::is_regular_file(std::string_view(picture["file"])));
    EXPECT_TRUE(
        fs::path(std::string_view(picture["file"])).filename().string().starts_with("preview-"));
  }
  const std::string html = fileBytes(out / "index.html");
  EXPECT_NE(html.find("<h2>Previews</h2>"), std::string::npos);
  EXPECT_NE(html.find("SOSWidgetNoText"), std::string::npos);
}

TEST_F(Previews, TheShippingBundleDeclaresNoPreviewsAndAnswersAsTheBuildWithThem) {
  // Listing previews is no error for a bundle without them: the answer is an empty array and
  // status 0. Asking to render one, further down, exits with 2 and must leave no file behind.
  auto json = host({"--extension", kShippingBundle, "previews", "--json"});
  EXPECT_EQ(json.exitStatus, 0) << json.standardError;
  EXPECT_EQ(json.standardOutput, "[]\n");
  auto text = host({"--extension", kShippingBundle, "previews"});
  EXPECT_EQ(text.standardOutput, "the extension declares no previews\n");
  auto render = host({"--extension", kShippingBundle, "render", "--preview", "SOSWidget", "--out",
                      (groups_ / "x.png").string()});
  EXPECT_EQ(render.exitStatus, 2);
  EXPECT_NE(render.standardError.find("declares no previews"), std::string::npos);
  EXPECT_FALSE(fs::exists(groups_ / "x.png"));

  const std::string previewBundle =
      (fs::path(kShippingBundle).parent_path() / "TovelWidgetsPreviews.appex").string();
  for (const char* os : {"16.4", "17.0", "18.0"}) {
    SCOPED_TRACE(os);
    // The first list names its type so that the loop can deduce it for the others. `request` is a
    // copy, so the options inserted into it do not carry over to the next OS.
    for (std::vector<std::string> request :
         {std::vector<std::string>{"widgets", "--json"},
          {"placeholder", "TovelWidgets", "--json"},
          {"placeholder", "EmotionResolverWidget", "--family", "medium", "--json"}}) {
      // Fixes the OS and the time for both runs, so a difference in output can only come from the
      // bundles. Inserting at the front keeps these options ahead of the command.
      request.insert(request.begin(), {"--os", os, "--now", "2024-05-01T09:00:00Z"});
      // Copies the request on each call; inserting into the shared one would leave the first
      // bundle's `--extension` in the second run's arguments.
      auto withBundle = [&](const std::string& bundle) {
        auto arguments = request;
        arguments.insert(arguments.begin(), {"--extension", bundle});
        return host(arguments);
      };
      auto shipping = withBundle(kShippingBundle), previews = withBundle(previewBundle);
      EXPECT_EQ(shipping.exitStatus, 0) << shipping.standardError;
      EXPECT_EQ(shipping.standardOutput, previews.standardOutput);
    }
  }
}

TEST_F(Previews, BadUsageIsExitStatusTwoWithAOneLineReason) {
  const std::string out = (groups_ / "x.png").string();
  // Together these fix the rules for previews: names are case-sensitive, entries run from 1 to the
  // last one, and a family must be one the preview declares. `--preview` goes with neither a
  // widget name nor `--request`, `--entry` needs `--preview`, and accented mode needs an OS later
  // than 17.0.
  const std::vector<std::vector<std::string>> cases = {
      {"render", "--preview", "NoSuchPreview", "--out", out},
      {"render", "--preview", "sosWidget", "--out", out},
      {"render", "--preview", "SOSWidget", "--family", "large", "--out", out},
      {"render", "--preview", "SOSWidget", "--entry", "2", "--out", out},
      {"render", "--preview", "SOSWidget", "--entry", "0", "--out", out},
      {"render", "--preview", "SOSWidget", "--entry", "-1", "--out", out},
      {"render", "--preview", "SOSWidget", "--request", "snapshot", "--out", out},
      {"render", "TovelWidgets", "--preview", "SOSWidget", "--out", out},
      {"render", "TovelWidgets", "--entry", "1", "--out", out},
      {"render", "--out", out},
      {"--os", "17.0", "render", "--preview", "SOSWidget", "--mode", "accented", "--out", out},
      {"previews", "--tree"},
      {"previews", "SOSWidget"},
      {"record", (groups_ / "set").string(), "--previews", "--request", "snapshot"},
  };
  for (const auto& arguments : cases) {
    auto run = host(arguments);
    // Placed after the run so that a failing check shows the reason the host printed for that
    // case.
    SCOPED_TRACE(run.standardError);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.standardError.starts_with("widgethost: "));
    // The first newline must also be the last character, which makes the reason a single line.
    // Empty output is caught by the prefix check above, not here: npos and 0 - 1 wrap to the same
    // value.
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
    EXPECT_EQ(run.standardOutput, "");
  }
  // Checked once after the loop: the cases share this output path, so a file written by any of
  // them would show up here.
  EXPECT_FALSE(fs::exists(out));
  auto help = host({"previews", "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.standardOutput.find("Usage:"), std::string::npos);
}

}  // namespace
}  // namespace tests
