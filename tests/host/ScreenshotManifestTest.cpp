/*
 * Covers the manifest of a screenshot set: writing it, reading it back, and naming its pictures.
 * varyingSettings finds what differs within a run, and pictureFileName turns that and a picture's
 * settings into a file name. The manifest from twoPictures serves both the round trip and the
 * refusals, which damage its JSON in one place at a time and expect a HostError.
 */
#include "host/commands/ScreenshotManifest.h"

#include <gtest/gtest.h>

#include "host/support/HostError.h"

namespace tests {
namespace {

using namespace host;

// Two pictures of a set drawn on two devices, in one locale, appearance and text size.
ScreenshotManifest twoPictures() {
  ScreenshotManifest manifest;
  manifest.run.request = EntryRequest::snapshot;
  // 9007199254740991, the top of the range in which a double holds every integer exactly, so the
  // seed survives JSON readers that keep numbers as doubles.
  manifest.run.seed = (std::uint64_t(1) << 53) - 1;
  manifest.run.now = *foundation::Date::fromISO8601("2024-06-03T09:41:00Z");
  // Green is a whole number of 255ths, so it comes back equal from the two hex digits 80. A plain
  // 0.5 would not, as 127.5 is no whole step.
  manifest.run.tint = {1, 0x80 / 255.0, 0};
  manifest.run.devices = {"393x852", "375x667"};
  manifest.run.locales = {*foundation::Locale::parse("pt-BR")};
  manifest.run.appearances = {ui::ColorScheme::dark};
  manifest.run.textSizes = {ui::ContentSizeCategory::accessibility3};
  PhoneSettings settings{"TovelWidgets",
                         widgetkit::WidgetFamily::systemMedium,
                         EntryRequest::snapshot,
                         {18, 0, 0},
                         RenderMode::accented,
                         *deviceProfile("375x667"),
                         manifest.run.seed,
                         manifest.run.now,
                         manifest.run.locales[0],
                         manifest.run.appearances[0],
                         manifest.run.textSizes[0],
                         manifest.run.tint};
  // Only the devices have more than one value in this run, so the device is the one varying
  // setting added to both names.
  const auto varying = varyingSettings(manifest.run);
  manifest.pictures.push_back({pictureFileName(settings, varying), settings});
  // The first picture keeps its own copy, so the settings can be reused. The second has no seed or
  // time and differs from the run in appearance and tint, so the round trip fails if a picture's
  // values are taken from the run instead.
  settings.os = {16, 0, 0};
  settings.mode = RenderMode::fullColor;
  settings.seed.reset();
  settings.now.reset();
  settings.appearance = ui::ColorScheme::light;
  settings.tint = kWhite;
  manifest.pictures.push_back({pictureFileName(settings, varying), settings});
  return manifest;
}

TEST(ScreenshotManifest, ReadsBackWhatItWrote) {
  const ScreenshotManifest manifest = twoPictures();
  const std::string text = manifestJSON(manifest);
  EXPECT_EQ(manifestFromJSON(text), manifest);
  EXPECT_NE(text.find("\"tint\":\"#FF8000\""), std::string::npos);
  // One picture a line keeps a re-recorded set's diff readable.
  EXPECT_NE(text.find("\n    {\"file\":\"TovelWidgets-systemMedium-16.0-fullColor-375x667.png\""),
            std::string::npos);
}

TEST(ScreenshotManifest, ANameThatCouldLeaveTheFolderIsMadeSafe) {
  PhoneSettings settings;
  settings.kind = "../../etc/passwd";
  settings.device.name = ".hidden";
  // Slashes become underscores, and a part that starts with a dot gets an underscore in front, the
  // device name included. Called without a list of varying settings, the function still puts the
  // device in the name.
  EXPECT_EQ(pictureFileName(settings), "_.._.._etc_passwd-systemSmall-18.0-fullColor-_.hidden.png");
}

// A name says what tells the picture apart in its set: what varies in the run, in the order of
// the settings table, and nothing that is the same throughout.
TEST(ScreenshotManifest, APictureIsNamedForWhatVariesInItsSet) {
  PhoneSettings settings;
  settings.kind = "TovelWidgets";
  settings.mode = RenderMode::accented;
  settings.locale = *foundation::Locale::parse("pt-BR");
  settings.appearance = ui::ColorScheme::dark;
  struct Case {
    std::vector<std::string_view> varying;
    const char* file;
  };
  // Kind, family, OS and mode appear even when nothing varies. The last case lists its settings
  // out of order, yet the name gives device, locale, appearance and text size.
  const Case cases[] = {
      {{}, "TovelWidgets-systemSmall-18.0-accented.png"},
      {{"device"}, "TovelWidgets-systemSmall-18.0-accented-393x852.png"},
      {{"textSize", "appearance", "device", "locale"},
       "TovelWidgets-systemSmall-18.0-accented-393x852-pt-BR-dark-large.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureFileName(settings, c.varying), c.file);

  // Devices and locales have one value each and so are left out of the result.
  ScreenshotRun run;
  run.devices = {"393x852"};
  run.locales = {foundation::Locale::english()};
  run.appearances = {ui::ColorScheme::light, ui::ColorScheme::dark};
  run.textSizes = {ui::ContentSizeCategory::large, ui::ContentSizeCategory::xSmall};
  EXPECT_EQ(varyingSettings(run), (std::vector<std::string_view>{"appearance", "textSize"}));

  // The locale and dark appearance set above stay out of this name, since only the device is
  // listed as varying.
  settings.kind = "../../etc/passwd";
  settings.device.name = ".hidden";
  EXPECT_EQ(pictureFileName(settings, std::vector<std::string_view>{"device"}),
            "_.._.._etc_passwd-systemSmall-18.0-accented-_.hidden.png");
}

TEST(ScreenshotManifest, RefusesWhatItCannotRead) {
  const std::string good = manifestJSON(twoPictures());
  // Changes the first match only. A pattern that is not found makes std::string::replace throw, so
  // a case that no longer fits the written JSON fails the test instead of passing the good text
  // on. The patterns must therefore follow the writer's spacing exactly.
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Besides unknown names, the cases cover an old format number, a negative seed, values of the
  // wrong JSON type, an empty device list and a picture file that does not end in .png.
  const std::string cases[] = {
      "",
      "[]",
      replaced("\"format\": 3", "\"format\": 2"),
      replaced("\"systemMedium\"", "\"systemHuge\""),
      replaced("\"accented\"", "\"sepia\""),
      replaced("\"18.0\"", "\"eighteen\""),
      replaced("\"seed\":9007199254740991", "\"seed\":-1"),
      replaced(R"("request":"snapshot")", R"("request":"reload")"),
      replaced(R"("now":"2024-06-03T09:41:00.000Z")", R"("now":"yesterday")"),
      replaced("\"pictures\": [", "\"photos\": ["),
      replaced(R"("locale":"pt-BR")", R"("locale":"not a tag!")"),
      replaced(R"("appearance":"dark")", R"("appearance":"dim")"),
      replaced(R"("textSize":"accessibility3")", R"("textSize":"huge")"),
      replaced(R"("tint":"#FF8000")", R"("tint":"orange")"),
      replaced(R"("tint":"#FF8000")", "\"tint\":7"),
      replaced(R"("source":"widgets")", R"("source":"apps")"),
      replaced(R"("devices":["393x852","375x667"])", R"("devices":[])"),
      replaced(R"("locales":["pt-BR"])", R"("locales":"pt-BR")"),
      // Every file a manifest names is read, written or linked to: none outside the folder.
      replaced("TovelWidgets-systemMedium-16.0", "../TovelWidgets-systemMedium-16.0"),
      replaced("\"TovelWidgets-systemMedium-16.0", "\"/etc/passwd#"),
      replaced("\"TovelWidgets-systemMedium-16.0", "\".hidden"),
      replaced("fullColor-375x667.png\"", "fullColor-375x667.txt\""),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    // Only a HostError will do: an exception of another type, such as one from the JSON parser,
    // fails the case.
    EXPECT_THROW(manifestFromJSON(text), HostError);
  }
}

}  // namespace
}  // namespace tests
