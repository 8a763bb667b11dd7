#include "host/extension/ExtensionPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/support/HostError.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NodeQueries.h"
#include "technique/AppGroupIdentifier.h"
#include "tests/support/TemporaryFolder.h"

namespace tests {
namespace {

using foundation::OperatingSystemVersion;

std::string servedBy(host::ExtensionPool& pool, OperatingSystemVersion os) {
  return pool.widgets(os).at(0).kind;
}

std::string process(const std::string& served) {
  return served.substr(0, served.find('-'));
}

host::ExtensionLaunch launchOf(const std::string& executable, const std::filesystem::path& groups,
                               std::chrono::milliseconds timeLimit) {
  host::ExtensionLaunch launch;
  launch.executable = executable;
  launch.groupsDirectory = groups;
  launch.timeLimit = timeLimit;
  return launch;
}

// One process per OS version serves request after request; a crash is its request's error, and
// the next request gets a new process.
TEST(ExtensionPool, KeepsOneProcessPerOSAndRestartsAfterACrash) {
  TemporaryFolder groups("extension-pool");
  host::ExtensionPool pool(launchOf(std::string(BROKEN_EXTENSIONS_DIR) + "/CrashesOnce.appex/"
                                                                         "TovelWidgetsExtension",
                                    groups.path(), std::chrono::seconds(5)));
  EXPECT_THROW(pool.widgets({18, 0, 0}), host::HostError);

  const std::string first = servedBy(pool, {18, 0, 0});
  const std::string second = servedBy(pool, {18, 0, 0});
  EXPECT_EQ(first, process(first) + "-1");
  EXPECT_EQ(second, process(first) + "-2");

  const std::string other = servedBy(pool, {17, 0, 0});
  EXPECT_NE(process(other), process(first));
  EXPECT_EQ(other, process(other) + "-1");
  EXPECT_EQ(servedBy(pool, {18, 0, 0}), process(first) + "-3");
  pool.finish();
}

void expectLatestTechniques(host::ExtensionPool& pool, const std::filesystem::path& groups);

// The extension keeps its suite open from request to request; each timeline still shows what
// the main app stored just before it, the suite shown read-only too.
TEST(ExtensionPool, EachTimelineSeesTheMainAppsLatestTechniques) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "writable");
    TemporaryFolder groups("extension-pool");
    host::ExtensionLaunch launch =
        launchOf(std::string(EXTENSION_BUNDLE) + "/TovelWidgetsExtension", groups.path(),
                 std::chrono::seconds(10));
    launch.readOnly = readOnly;
    host::ExtensionPool pool(launch);
    expectLatestTechniques(pool, groups.path());
    pool.finish();
  }
}

void expectLatestTechniques(host::ExtensionPool& pool, const std::filesystem::path& groups) {
  for (const char* text : {"First technique", "Second technique", "Third technique"}) {
    auto suite = foundation::UserDefaults::openOrThrow(tovel::AppGroupIdentifier, groups);
    suite.setData(foundation::Data(R"([{"id":"1","text":")" + std::string(text) +
                                   R"(","color":"#CDF1FF","url":"tovel-technique-widget://1"}])"),
                  "TechniqueData");
    const host::EntriesResponse response =
        pool.entries({18, 0, 0}, host::EntryRequest::timeline, "TovelWidgets",
                     widgetkit::WidgetFamily::systemSmall, std::nullopt);
    ASSERT_EQ(response.entries.size(), 1u);
    const auto texts = ui::textsInDrawingOrder(response.entries.front().view);
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

}  // namespace
}  // namespace tests
