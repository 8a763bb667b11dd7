/*
 * Runs the host program with real command lines and judges it by exit status, printed text and the
 * files it leaves behind. A fixture stores the same three techniques before each test, and the
 * tests then change the seed, the techniques or the recorded set to see what the pictures do. Exit
 * status 0 stands for success, 1 for a set that differs or cannot be verified, and 2 for bad
 * options. JSON output is read either by picks, which copies out what it needs, or by json(),
 * which keeps one parsed document at a time for the whole fixture.
 */
#include <gtest/gtest.h>
#include <simdjson.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSuite.h"

// Reproducible pictures end to end: a seed the extension's picks follow, a suite shown read
// only, and the screenshot set recorded and verified over the real extension.
namespace tests {
namespace {

namespace fs = std::filesystem;

// Several techniques are needed so that different seeds can pick differently. The last word of
// each text matters too: the verify test cuts " space.", " them." and " breath." by searching for
// them, and std::string::replace throws when a search has found nothing.
const char* const kThreeTechniques = R"([
  {"id": "1", "text": "I am allowed to take up space.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://1"},
  {"id": "2", "text": "When my shoulders tense, then I drop them.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://2"},
  {"id": "3", "text": "If I notice signs of anger, then I take a deep breath.", "color": "#CDF1FF",
   "url": "tovel-technique-widget://3"}])";
// The same instant that record uses when no --now is given. The program prints it back with
// milliseconds, as 2024-06-03T09:41:00.000Z, which is the form the tests look for.
const std::string kNow = "2024-06-03T09:41:00Z";

// Adds two ways of reading JSON to the program runner: picks for the URLs of one timeline, json()
// for a whole report.
class Screenshots : public ProgramSuite {
 protected:
  // GoogleTest calls only this override, so the base set-up has to be called by hand, before the
  // techniques are stored.
  void SetUp() override {
    ProgramSuite::SetUp();
    storeTechniques(kThreeTechniques);
  }

  // The tap URLs of a timeline drawn with `seed`, the suite read only.
  std::vector<std::string> picks(const std::string& kind, int seed) {
    // Without --read-only a TovelWidgets timeline moves the stored counter, so a second call would
    // start from another state and the seed would not be the only thing that varies.
    auto run = host(
        {"--seed", std::to_string(seed), "--read-only", "--now", kNow, "timeline", kind, "--json"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // This parser lives only as long as the call. The views read from its document end with it,
    // which is why each URL is copied into a std::string before the return.
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(run.standardOutput).value();
    simdjson::dom::array entries = root["entries"].get_array().value();
    std::vector<std::string> urls;
    for (simdjson::dom::element entry : entries) urls.emplace_back(std::string_view(entry["url"]));
    return urls;
  }

  // The element returned points into parser_, so the next call to json() invalidates it along with
  // each element and string view taken from it. Finish reading one report, or copy what is needed,
  // before parsing another.
  simdjson::dom::element json(const ProgramRun& run) {
    output_ = run.standardOutput;
    return parser_.parse(output_).value();
  }

  simdjson::dom::parser parser_;
  std::string output_;
};

// Equal seeds must agree exactly, but two different seeds may happen to pick alike. The test
// therefore gathers the lists of seeds 0 to 7 in a set and asks only that at least two of them are
// distinct.
TEST_F(Screenshots, TheSameSeedPicksAndDrawsAlikeAndAnotherSeedPicksOtherwise) {
  for (const std::string kind : {"TovelWidgets", "EmotionResolverWidget"}) {
    SCOPED_TRACE(kind);
    const auto first = picks(kind, 7);
    EXPECT_EQ(picks(kind, 7), first);
    std::set<std::vector<std::string>> seen;
    for (int seed = 0; seed < 8; ++seed) seen.insert(picks(kind, seed));
    EXPECT_GT(seen.size(), 1u) << "eight seeds all picked alike";
  }
  for (const char* name : {"a.png", "b.png"}) {
    auto run = host({"--seed", "7", "--read-only", "--now", kNow, "render", "EmotionResolverWidget",
                     "--out", (groups_ / name).string()});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  }
  // Two empty files would also compare equal, so the first is shown to hold something before the
  // pair is compared.
  EXPECT_FALSE(fileBytes(groups_ / "a.png").empty());
  EXPECT_EQ(fileBytes(groups_ / "a.png"), fileBytes(groups_ / "b.png"));
}

TEST_F(Screenshots, ReadOnlyLeavesTheCounterAndTheSuiteFileUntouched) {
  storeCounter(3);
  auto folderListing = [this] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(groupFolder()))
      names.insert(entry.path().filename().string());
    return names;
  };
  // Taken after storeCounter, so that the test's own write belongs to the starting state.
  const std::set<std::string> listed = folderListing();
  const std::string before = fileBytes(suiteFile());
  // The word struct is required here, because the function stat hides the type of the same name.
  struct stat was {};
  ASSERT_EQ(::stat(suiteFile().c_str(), &was), 0);
  for (const char* kind : {"TovelWidgets", "EmotionResolverWidget"}) {
    auto run = host({"--read-only", "timeline", kind, "--json"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  }
  auto gallery = host({"--read-only", "gallery", "--out", (groups_ / "gallery").string()});
  EXPECT_EQ(gallery.exitStatus, 0) << gallery.standardError;
  EXPECT_EQ(folderListing(), listed);  // not even SQLite's companions appear
  EXPECT_EQ(counter(), 3);
  struct stat is {};
  ASSERT_EQ(::stat(suiteFile().c_str(), &is), 0);
  // Equal bytes alone would miss a file rewritten with the same content. The modification time
  // shows that, and its nanoseconds catch a rewrite within the same second.
  EXPECT_EQ(fileBytes(suiteFile()), before);
  EXPECT_EQ(is.st_mtim.tv_sec, was.st_mtim.tv_sec);
  EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
  // The entry still carries the number the timeline worked out; the gallery says which
  // pictures are the user's own.
  auto timeline = host({"--read-only", "timeline", "TovelWidgets", "--json"});
  // The stored counter is 3 and the timeline works out 3 + 1 = 4 for its entry, while the suite
  // keeps the 3.
  EXPECT_NE(timeline.standardOutput.find("technique-bg-4"), std::string::npos);
  const std::string html = fileBytes(groups_ / "gallery" / "index.html");
  EXPECT_NE(html.find("Your current timeline"), std::string::npos);
  EXPECT_NE(html.find("Snapshots"), std::string::npos);

  // Without --read-only the counter moves as before, whatever the host's own environment says.
  auto written = host({"timeline", "TovelWidgets"}, {{"WIDGETKIT_READ_ONLY_SUITE", "1"}});
  EXPECT_EQ(written.exitStatus, 0);
  // Exactly one step from 3: had one of the read-only runs above been written, the counter would
  // now be past 4.
  EXPECT_EQ(counter(), 4);
}

// The steps build on one another: record, verify unchanged, record again elsewhere, then change
// the texts and verify under different limits. None of the later runs accepts anything, so each
// compares the same changed techniques with the same recorded pictures.
TEST_F(Screenshots, VerifyPassesAfterRecordAndFailsWithADiffAndAReportAfterATextChanges) {
  const fs::path set = groups_ / "set";
  auto record = host({"record", set.string(), "--json"});
  ASSERT_EQ(record.exitStatus, 0) << record.standardError;
  auto recorded = json(record);
  EXPECT_EQ(int64_t(recorded["format"]), 1);
  // Two widgets, two families, full color on 16, 17 and 18 and accented on 18.
  EXPECT_EQ(recorded["pictures"].get_array().size(), 2u * 2 * 4);
  const std::string manifest = fileBytes(set / "manifest.json");
  // Neither --seed nor --now was given, so these are the defaults that make two recordings
  // comparable.
  EXPECT_NE(manifest.find("\"seed\":1,\"now\":\"2024-06-03T09:41:00.000Z\""), std::string::npos);

  auto verify = host({"verify", set.string()});
  EXPECT_EQ(verify.exitStatus, 0) << verify.standardOutput << verify.standardError;
  EXPECT_TRUE(fs::is_regular_file(set / "index.html"));

  // Recording again gives the same bytes.
  ASSERT_EQ(host({"record", (groups_ / "again").string()}).exitStatus, 0);
  // The two sets lie in different folders and were recorded at different moments, so equal
  // manifests mean that neither fact is written into them.
  EXPECT_EQ(fileBytes(groups_ / "again" / "manifest.json"), manifest);
  for (const auto& file : fs::directory_iterator(set)) {
    // Only the pictures are compared, since verify has by now added its index.html to the first
    // set and the second was never verified.
    if (file.path().extension() != ".png") continue;
    EXPECT_EQ(fileBytes(file.path()), fileBytes(groups_ / "again" / file.path().filename()))
        << file.path().filename();
  }

  // Every technique's text a word shorter, whichever the seed picks.
  std::string shorter = kThreeTechniques;
  // The word goes together with the space before it: "take up space." becomes "take up.", the
  // seven characters of " space." giving way to one full stop.
  for (const char* word : {" space.", " them.", " breath."})
    shorter.replace(shorter.find(word), std::string_view(word).size(), ".");
  storeTechniques(shorter);
  auto changed = host({"verify", set.string(), "--json"});
  EXPECT_EQ(changed.exitStatus, 1) << changed.standardError;
  auto report = json(changed);
  EXPECT_FALSE(bool(report["passed"]));
  const std::int64_t differs = report["counts"]["differs"];
  EXPECT_GT(differs, 0);
  // 2 widgets × 2 families × 4 columns make 16 pictures. A picture with an outcome other than same
  // or differs would leave the sum short.
  EXPECT_EQ(std::int64_t(report["counts"]["same"]) + differs, 16);
  simdjson::dom::array pictures = report["pictures"].get_array().value();
  for (simdjson::dom::element picture : pictures) {
    if (std::string_view(picture["outcome"]) != "differs") continue;
    EXPECT_TRUE(fs::is_regular_file(set / std::string_view(picture["diff"])));
    EXPECT_TRUE(fs::is_regular_file(set / std::string_view(picture["actual"])));
    EXPECT_GT(std::int64_t(picture["differingPixels"]), 0);
  }
  EXPECT_NE(fileBytes(set / "index.html").find("Differences"), std::string::npos);

  // A tolerance as wide as a channel goes lets any same-sized picture through, and what the
  // last verify wrote under differences/ goes.
  EXPECT_EQ(host({"verify", set.string(), "--tolerance", "255"}).exitStatus, 0);
  // A leftover .png fails here, while an entry without an extension, such as a subfolder, passes.
  // The folder itself must still exist, because directory_iterator throws on a missing one.
  for (const auto& file : fs::directory_iterator(set / "differences"))
    EXPECT_EQ(file.path().extension(), "") << file.path();
  // So does a differing area of all of the picture, and a color distance as far as any two
  // colors lie; a narrow one does not.
  EXPECT_EQ(host({"verify", set.string(), "--max-differing-area", "1"}).exitStatus, 0);
  EXPECT_EQ(host({"verify", set.string(), "--color-distance", "100"}).exitStatus, 0);
  // Still fails after the passing runs above, which shows that a wide limit lets a picture through
  // without recording it.
  EXPECT_EQ(host({"verify", set.string(), "--color-distance", "0.5"}).exitStatus, 1);
}

TEST_F(Screenshots, AMissingPictureOrManifestFailsAndBadOptionsAreUsageErrors) {
  const fs::path set = groups_ / "set";
  ASSERT_EQ(host({"record", set.string(), "--request", "snapshot"}).exitStatus, 0);
  const fs::path gone = set / "TovelWidgets-systemSmall-17.0-fullColor.png";
  // remove returns false when there was no such file, so this also proves that the name is one the
  // set really has.
  ASSERT_TRUE(fs::remove(gone));
  auto missing = host({"verify", set.string(), "--json"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(std::int64_t(json(missing)["counts"]["missing"]), 1);
  EXPECT_FALSE(fs::exists(gone));  // verify never records

  auto none = host({"verify", (groups_ / "empty").string()});
  EXPECT_EQ(none.exitStatus, 1);
  EXPECT_NE(none.standardError.find("record the set there first"), std::string::npos);

  // The first row spells out its type so that the list has an element type for the other rows to
  // convert to. Some values lie just past a limit: a tolerance of 255 is accepted in the test
  // above and 256 is refused here, as is an area of 1.5 where 1 is accepted.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--seed", "x", "widgets"},
        {"--seed", "-1", "widgets"},
        {"--seed", "9007199254740992", "widgets"},
        {"record", set.string(), "--devices", "393x852,brick"},
        {"record", set.string(), "--request", "reload"},
        {"verify", set.string(), "--tolerance", "256"},
        {"verify", set.string(), "--max-differing-pixels", "-1"},
        {"verify", set.string(), "--color-distance", "near"},
        {"verify", set.string(), "--color-distance", "-1"},
        {"verify", set.string(), "--max-differing-area", "1.5"}}) {
    auto run = host(arguments);
    SCOPED_TRACE(run.standardError);
    EXPECT_EQ(run.exitStatus, 2);
    // The first newline is also the last character, so a printed message takes a single line.
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
  }
}

// Each block reads its report to the end before the next json() call replaces the document.
TEST_F(Screenshots, EachDrawingCommandPrintsOneJSONObjectOfItsFormat) {
  auto render = host({"--seed", "5", "--now", kNow, "render", "TovelWidgets", "--family", "medium",
                      "--out", (groups_ / "m.png").string(), "--json"});
  ASSERT_EQ(render.exitStatus, 0) << render.standardError;
  auto drawn = json(render);
  EXPECT_EQ(std::int64_t(drawn["format"]), 1);
  EXPECT_EQ(std::string_view(drawn["command"]), "render");
  EXPECT_EQ(std::int64_t(drawn["pixelWidth"]), 1014);
  // The short name medium from the command line comes back as the full family name.
  EXPECT_EQ(std::string_view(drawn["settings"]["family"]), "systemMedium");
  EXPECT_EQ(std::int64_t(drawn["settings"]["seed"]), 5);
  EXPECT_EQ(std::string_view(drawn["settings"]["now"]), "2024-06-03T09:41:00.000Z");
  // No --device was given, so this is the default.
  EXPECT_EQ(std::string_view(drawn["settings"]["device"]), "393x852");

  auto simulate = host({"--now", kNow, "simulate", "EmotionResolverWidget", "--hours", "2", "--out",
                        (groups_ / "day").string(), "--json"});
  ASSERT_EQ(simulate.exitStatus, 0) << simulate.standardError;
  auto simulated = json(simulate);
  EXPECT_EQ(std::string_view(simulated["command"]), "simulate");
  simdjson::dom::array timelines = simulated["timelines"].get_array().value();
  ASSERT_GT(timelines.size(), 0u);
  simdjson::dom::element first = timelines.at(0).value()["entries"].at(0).value();
  // The path is used as printed, whereas the names in a verify report are joined to the set's
  // folder.
  EXPECT_TRUE(fs::is_regular_file(std::string_view(first["file"])));

  auto gallery = host({"gallery", "--out", (groups_ / "gallery").string(), "--json"});
  ASSERT_EQ(gallery.exitStatus, 0) << gallery.standardError;
  auto shown = json(gallery);
  EXPECT_EQ(std::string_view(shown["command"]), "gallery");
  simdjson::dom::array pictures = shown["pictures"].get_array().value();
  EXPECT_EQ(pictures.size(), 2u * 2 * 4 * 2);  // four columns in the light and in the dark
  for (simdjson::dom::element picture : pictures) {
    EXPECT_TRUE(fs::is_regular_file(std::string_view(picture["file"])));
    EXPECT_EQ(std::string_view(picture["settings"]["request"]), "snapshot");
  }
}

// The set is drawn in the phone's settings of the command line, and verify draws it again in
// those the manifest names, whatever its own command line says.
TEST_F(Screenshots, TheSetKeepsThePhoneSettingsItWasRecordedIn) {
  const fs::path set = groups_ / "set";
  auto record = host({"--locale", "de", "--appearance", "dark", "--text-size", "accessibility2",
                      "record", set.string(), "--tint", "#FF8000", "--json"});
  ASSERT_EQ(record.exitStatus, 0) << record.standardError;
  simdjson::dom::array pictures = json(record)["pictures"].get_array().value();
  // Stops the test on a wrong count, since the loop below would check nothing in an empty list.
  ASSERT_EQ(pictures.size(), 2u * 2 * 4);
  for (simdjson::dom::element picture : pictures) {
    simdjson::dom::element settings = picture["settings"];
    EXPECT_EQ(std::string_view(settings["locale"]), "de");
    EXPECT_EQ(std::string_view(settings["appearance"]), "dark");
    EXPECT_EQ(std::string_view(settings["textSize"]), "accessibility2");
    const bool accented = std::string_view(settings["mode"]) == "accented";
    // The tint was given for the whole set, but only accented pictures carry it: 2 widgets × 2
    // families × 1 accented column, 4 of the 16. The others report null.
    EXPECT_EQ(settings["tint"].is_null(), !accented);
    if (accented) {
      EXPECT_EQ(std::string_view(settings["tint"]), "#FF8000");
    }
    // The set is dark throughout, so its names need not say so.
    EXPECT_EQ(std::string_view(picture["file"]).find("dark"), std::string_view::npos);
  }
  EXPECT_EQ(host({"verify", set.string()}).exitStatus, 0);
  // Options that repeat what the manifest says are accepted, just as leaving them out is.
  EXPECT_EQ(host({"--appearance", "dark", "--locale", "de", "verify", set.string()}).exitStatus, 0);

  // The same set in the default settings draws otherwise.
  const fs::path plain = groups_ / "plain";
  ASSERT_EQ(host({"record", plain.string()}).exitStatus, 0);
  const std::string name = "TovelWidgets-systemMedium-18.0-fullColor.png";
  // Shows that the settings reach the drawing at all; if they did not, the verify runs above would
  // pass anyway. The file name is the same in both sets because neither varies in appearance or
  // locale within itself.
  EXPECT_NE(fileBytes(set / name), fileBytes(plain / name));
}

TEST_F(Screenshots, AllDevicesAreOnePictureEachAndTheManifestNamesEach) {
  const fs::path set = groups_ / "set";
  auto record = host({"record", set.string(), "--devices", "all", "--json"});
  ASSERT_EQ(record.exitStatus, 0) << record.standardError;
  std::set<std::string> devices;
  simdjson::dom::array pictures = json(record)["pictures"].get_array().value();
  for (simdjson::dom::element picture : pictures)
    devices.emplace(std::string_view(picture["settings"]["device"]));
  // Many pictures share a device, so the set of names reduces them to the distinct ones.
  EXPECT_EQ(devices.size(), 5u);
  EXPECT_EQ(host({"verify", set.string()}).exitStatus, 0);
}

}  // namespace
}  // namespace tests
