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

host::PhoneSettings onOS(OperatingSystemVersion os) {
  host::PhoneSettings settings;
  settings.os = os;
  return settings;
}

std::string servedBy(host::ExtensionPool& pool, OperatingSystemVersion os) {
  return pool.widgets(onOS(os)).at(0).kind;
}

std::string process(const std::string& served) {
  return served.substr(0, served.find('-'));
}

host::HostOptions hostOf(const std::string& bundle, const std::filesystem::path& groups,
                         std::chrono::milliseconds timeLimit) {
  return host::HostOptions{bundle, groups, timeLimit};
}

// One process per OS version serves request after request; a crash is its request's error, and
// the next request gets a new process.
TEST(ExtensionPool, KeepsOneProcessPerOSAndRestartsAfterACrash) {
  TemporaryFolder groups("extension-pool");
  host::ExtensionPool pool(hostOf(std::string(BROKEN_EXTENSIONS_DIR) + "/CrashesOnce.appex",
                                  groups.path(), std::chrono::seconds(5)));
  EXPECT_THROW(pool.widgets(onOS({18, 0, 0})), host::HostError);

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

void expectLatestTechniques(host::ExtensionPool& pool, const std::filesystem::path& groups,
                            bool readOnly);

// The extension keeps its suite open from request to request; each timeline still shows what
// the main app stored just before it, the suite shown read-only too.
TEST(ExtensionPool, EachTimelineSeesTheMainAppsLatestTechniques) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "writable");
    TemporaryFolder groups("extension-pool");
    host::ExtensionPool pool(hostOf(EXTENSION_BUNDLE, groups.path(), std::chrono::seconds(10)));
    expectLatestTechniques(pool, groups.path(), readOnly);
    pool.finish();
  }
}

void expectLatestTechniques(host::ExtensionPool& pool, const std::filesystem::path& groups,
                            bool readOnly) {
  host::PhoneSettings settings;
  settings.kind = "TovelWidgets";
  settings.readOnly = readOnly;
  for (const char* text : {"First technique", "Second technique", "Third technique"}) {
    auto suite = foundation::UserDefaults::openOrThrow(tovel::AppGroupIdentifier, groups);
    suite.setData(foundation::Data(R"([{"id":"1","text":")" + std::string(text) +
                                   R"(","color":"#CDF1FF","url":"tovel-technique-widget://1"}])"),
                  "TechniqueData");
    const host::EntriesResponse response = pool.entries(settings);
    ASSERT_EQ(response.entries.size(), 1u);
    const auto texts = ui::textsInDrawingOrder(response.entries.front().view);
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

// Each answer carries what the request cost the extension as the pool measured it: the time
// from asking to the whole reply, and the peak of its resident memory, with how much of it
// that request added.
TEST(ExtensionPool, MeasuresEachRequestsTimeAndTheExtensionsPeakMemory) {
  TemporaryFolder groups("extension-pool");
  host::ExtensionPool pool(hostOf(std::string(BROKEN_EXTENSIONS_DIR) + "/Hoards.appex",
                                  groups.path(), std::chrono::seconds(10)));
  host::PhoneSettings settings;
  settings.kind = "Hoards";
  const host::RequestCost first = pool.entries(settings).cost;
  const host::RequestCost second = pool.entries(settings).cost;
  pool.finish();
  constexpr long kHeldKilobytes = 40 * 1024;
  EXPECT_GT(first.peakResidentKilobytes, 0);
  EXPECT_LT(first.peakRaisedKilobytes, kHeldKilobytes / 2);
  EXPECT_GE(second.peakResidentKilobytes - first.peakResidentKilobytes, kHeldKilobytes * 9 / 10);
  EXPECT_GE(second.peakRaisedKilobytes, kHeldKilobytes * 9 / 10);
  EXPECT_GE(second.time, std::chrono::milliseconds(200));
  EXPECT_LT(first.time, second.time);
}

}  // namespace
}  // namespace tests
