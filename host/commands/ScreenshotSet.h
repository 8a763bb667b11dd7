#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/commands/Invocation.h"
#include "host/commands/ScreenshotManifest.h"
#include "host/plan/PlanRunner.h"

namespace host {

// The seed and clock a set is drawn with when the command line names none.
inline constexpr std::uint64_t kDefaultScreenshotSeed = 1;
inline constexpr const char* kDefaultScreenshotNow = "2024-06-03T09:41:00Z";

// A setting a set can be drawn in several values of, and record's option that lists them; in
// the settings table's order.
struct SetAxis {
  std::string_view setting;
  std::string_view option;
};
inline constexpr SetAxis kSetAxes[] = {{"device", "--devices"},
                                       {"locale", "--locales"},
                                       {"appearance", "--appearances"},
                                       {"textSize", "--text-sizes"}};

// What record's options list for each axis, by setting: "all" (for a setting of names) or
// values; an axis not listed is drawn in the setting's value of the command line.
using AxisValues = std::map<std::string, std::vector<std::string>, std::less<>>;

// The run a set is recorded in: the settings' request, seed, clock and tint (the set's own seed
// and clock where the settings have none), and each axis's values. A UsageError names the
// option of a value that is no value of its setting.
ScreenshotRun runToRecord(const PhoneSettings& settings, const AxisValues& axes,
                          WidgetSource source);

// Draws the run's set: every widget in every family, on OS 16, 17 and 18, in full color and (on
// 18) accented, in every value of each axis, from the first entry of the request with the run's
// seed and clock and the suite read only; a placeholder redacted, as the phone shows it. Hands
// each picture to `each` on the drawing thread as soon as it is done; the line `each` returns,
// if any, is printed beneath the progress, which `label` names. A request whose answer has no
// entry to draw goes to `empty`; without one, the run fails saying why (noEntry).
void drawSet(const HostOptions& host, const PhoneSettings& settings, const ScreenshotRun& run,
             const std::string& label, const PictureSink& each, const EmptyAnswer& empty = {});
// Why the request has no picture: it answered no entry, and what the extension printed meanwhile
// (a technique list that did not decode says so there).
std::string noEntry(const PlannedAsk& ask, const EntriesResponse& response);

// The manifest of the set in `folder`; a HostError when there is none or it cannot be read.
ScreenshotManifest manifestIn(const std::filesystem::path& folder);
// A UsageError for a setting of `given` (the command line's, as HostContext::givenSettings
// names them) that the set was drawn otherwise in: verify and record --only draw a set again
// as its manifest says, and a setting that says otherwise would be silently ignored.
void refuseOtherSettings(const ScreenshotManifest& manifest, const PhoneSettings& settings,
                         const std::vector<std::string>& given,
                         const std::filesystem::path& folder);

// The file each picture of a set is in: the one the manifest names for its settings, else the
// name pictureFileName gives it among the settings that vary in the run. The manifest must
// outlast it.
class SetFiles {
 public:
  explicit SetFiles(const ScreenshotManifest& manifest);

  // The recorded picture of these settings; none for one the set has not recorded.
  const RecordedPicture* recorded(const PhoneSettings& settings) const;
  std::string fileOf(const PhoneSettings& settings) const;

 private:
  std::vector<std::string_view> varying_;
  std::map<std::string, const RecordedPicture*, std::less<>> recorded_;
};

// Changes the set in `folder`: each of `drawn` written to its file by `write` and put in the
// manifest in place of its row, each of `gone` taken out of the manifest and its file removed.
// The manifest is written once the pictures are, and the files of the gone ones removed last,
// so that what the manifest names is always there.
void changeSet(
    const std::filesystem::path& folder, ScreenshotManifest& manifest,
    const std::vector<RecordedPicture>& drawn, const std::vector<std::string>& gone,
    const std::function<void(const RecordedPicture&, const std::filesystem::path&)>& write);

}  // namespace host
