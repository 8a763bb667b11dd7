#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host/preview/PageResources.h"
#include "host/preview/PictureStore.h"
#include "host/preview/PreviewSettings.h"
#include "host/preview/SuiteFiles.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {
namespace {

using host::preview::settingsFrom;

TEST(PreviewSettings, ReadsWhatThePageSendsAndRefusesWhatCannotBeDrawn) {
  auto settings = settingsFrom({{"device", "375x667"}, {"os", "18.0"}, {"mode", "accented"}});
  EXPECT_EQ(settings.device.name, "375x667");
  EXPECT_EQ(settings.mode, host::RenderMode::accented);
  EXPECT_EQ(settingsFrom({}).os.text(), "18.0");

  // The phone's settings read as the command line reads them; unset, they keep the defaults.
  auto phone = settingsFrom({{"locale", "de-DE"},
                             {"appearance", "dark"},
                             {"textSize", "accessibility2"},
                             {"tint", "#4f8cff"}});
  EXPECT_EQ(phone.locale.identifier(), "de-DE");
  EXPECT_EQ(phone.appearance, ui::ColorScheme::dark);
  EXPECT_EQ(phone.textSize, ui::ContentSizeCategory::accessibility2);
  EXPECT_EQ(phone.tint, host::tintNamed("#4F8CFF"));
  EXPECT_EQ(settingsFrom({{"seed", "7"}}).seed, 7u);
  auto kept = settingsFrom({{"os", "17.0"}}, phone);
  EXPECT_EQ(kept.locale.identifier(), "de-DE");
  EXPECT_EQ(kept.appearance, ui::ColorScheme::dark);
  EXPECT_EQ(kept.os.text(), "17.0");

  const std::map<std::string, std::string> refused[] = {
      {{"colour", "red"}},                     // no such setting
      {{"locale", "de_DE!"}},                  // no language tag
      {{"appearance", "dim"}},                 // no such appearance
      {{"textSize", "huge"}},                  // no such text size
      {{"tint", "blue"}},                      // no #RRGGBB
      {{"device", "1x1"}},                     // no such device
      {{"os", "15.4"}},                        // below the oldest OS
      {{"os", "eighteen"}},                    // no version
      {{"mode", "tinted"}},                    // no such mode
      {{"seed", "-1"}},                        // no seed
      {{"seed", ""}},                          // no seed either
      {{"os", "17.0"}, {"mode", "accented"}},  // no accented home screen before 18
  };
  for (const auto& query : refused) {
    SCOPED_TRACE(query.begin()->first + "=" + query.begin()->second);
    EXPECT_THROW(settingsFrom(query), host::UsageError);
  }
}

TEST(PreviewPage, NamesOnlyItsOwnFiles) {
  EXPECT_EQ(host::preview::pageFileAt("/")->name, "index.html");
  EXPECT_TRUE(host::preview::pageFileAt("/preview.js"));
  for (const char* path : {"", "index.html", "/../index.html", "/./index.html", "//index.html",
                           "/index.html/", "/etc/passwd", "/preview.js%00"})
    EXPECT_FALSE(host::preview::pageFileAt(path)) << path;
}

TEST(PreviewPictures, KeepsTheNewestAndFindsThemByTheirLinkOnly) {
  host::preview::PictureStore store;
  const std::string first = store.store("first");
  EXPECT_EQ(store.find(first), "first");
  for (std::size_t index = 0; index < host::preview::PictureStore::kCapacity; ++index)
    store.store("later");
  EXPECT_FALSE(store.find(first));
  // However large, the newest one stays.
  const std::string huge =
      store.store(std::string(host::preview::PictureStore::kCapacityBytes, 'x'));
  EXPECT_TRUE(store.find(huge));
  const std::string after = store.store("after");
  EXPECT_TRUE(store.find(after));
  EXPECT_FALSE(store.find(huge));
  for (const char* path : {"/picture/.png", "/picture/2x.png", "/picture/-1.png",
                           "/picture/99999999999999999999999.png", "/picture/2"})
    EXPECT_FALSE(store.find(path)) << path;
}

// What the preview's own writes left is told apart from a write since, by any file of a suite
// but SQLite's shared-memory index, which every read touches.
TEST(PreviewSuiteFiles, ChangeWithEveryWriteToASuiteOnly) {
  namespace fs = std::filesystem;
  using host::preview::SuiteFiles;
  TemporaryFolder groups("preview-groups");
  const fs::path suite = groups.path() / "group.app.example" / "defaults.sqlite3";
  fs::create_directories(suite.parent_path());
  std::ofstream(suite) << "one";
  const SuiteFiles before = SuiteFiles::of(groups.path());
  EXPECT_EQ(SuiteFiles::of(groups.path()), before);
  std::ofstream(suite.string() + "-shm") << "read";
  EXPECT_EQ(SuiteFiles::of(groups.path()), before);

  std::ofstream(suite.string() + "-wal") << "log";
  const SuiteFiles logged = SuiteFiles::of(groups.path());
  EXPECT_NE(logged, before);
  fs::last_write_time(suite, fs::last_write_time(suite) + std::chrono::seconds(1));
  EXPECT_NE(SuiteFiles::of(groups.path()), logged);
  EXPECT_EQ(SuiteFiles::of(std::nullopt), SuiteFiles::of(groups.path() / "missing"));
}

}  // namespace
}  // namespace tests
