#include "host/commands/ScreenshotManifest.h"

#include <gtest/gtest.h>

#include "host/support/HostError.h"

namespace tests {
namespace {

using namespace host;

ScreenshotManifest twoPictures() {
  ScreenshotManifest manifest;
  manifest.run = {{"393x852", "375x667"},
                  EntryRequest::snapshot,
                  (std::uint64_t(1) << 53) - 1,
                  *foundation::Date::fromISO8601("2024-06-03T09:41:00Z"),
                  *foundation::Locale::parse("pt-BR"),
                  ui::ColorScheme::dark,
                  ui::ContentSizeCategory::accessibility3,
                  {1, 0x80 / 255.0, 0}};
  PhoneSettings settings{"TovelWidgets",         widgetkit::WidgetFamily::systemMedium,
                         EntryRequest::snapshot, {18, 0, 0},
                         RenderMode::accented,   *deviceProfile("375x667"),
                         manifest.run.seed,      manifest.run.now,
                         manifest.run.locale,    manifest.run.appearance,
                         manifest.run.textSize,  Color{1, 0x80 / 255.0, 0}};
  manifest.pictures.push_back({pictureFileName(settings), settings});
  settings.os = {16, 0, 0};
  settings.mode = RenderMode::fullColor;
  settings.seed.reset();
  settings.now.reset();
  settings.appearance = ui::ColorScheme::light;
  settings.tint = kWhite;
  manifest.pictures.push_back({pictureFileName(settings), settings});
  return manifest;
}

TEST(ScreenshotManifest, ReadsBackWhatItWrote) {
  const ScreenshotManifest manifest = twoPictures();
  const std::string text = manifestJSON(manifest);
  EXPECT_EQ(manifestFromJSON(text), manifest);
  EXPECT_EQ(manifest.pictures[0].file, "TovelWidgets-systemMedium-18.0-accented-dark-375x667.png");
  EXPECT_NE(text.find("\"tint\":\"#FF8000\""), std::string::npos);
  // One picture a line keeps a re-recorded set's diff readable.
  EXPECT_NE(text.find("\n    {\"file\":\"TovelWidgets-systemMedium-16.0-fullColor-375x667.png\""),
            std::string::npos);
}

TEST(ScreenshotManifest, ANameThatCouldLeaveTheFolderIsMadeSafe) {
  PhoneSettings settings;
  settings.kind = "../../etc/passwd";
  settings.device.name = ".hidden";
  EXPECT_EQ(pictureFileName(settings), "_.._.._etc_passwd-systemSmall-18.0-fullColor-_.hidden.png");
}

TEST(ScreenshotManifest, RefusesWhatItCannotRead) {
  const std::string good = manifestJSON(twoPictures());
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      "",
      "[]",
      replaced("\"format\": 2", "\"format\": 1"),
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
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(manifestFromJSON(text), HostError);
  }
}

}  // namespace
}  // namespace tests
