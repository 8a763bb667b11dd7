/*
 * Turns command-line settings into the run of a screenshot set, draws such a run, and keeps a
 * folder's manifest in step with its pictures. runToRecord fixes the run's values, and drawSet
 * spreads them over a plan whose pictures go to the caller's sink. To draw a recorded set again,
 * manifestIn reads the run back and refuseOtherSettings stops command-line settings that
 * contradict it. SetFiles then finds the file for a picture's settings by settingsKey, and
 * changeSet writes the new pictures and the manifest that names them.
 */
#include "host/commands/ScreenshotSet.h"

#include <algorithm>
#include <set>

#include "host/rules/PhoneRules.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "host/support/RegularFile.h"
#include "host/support/TextFile.h"
#include "terminal/Excerpt.h"
#include "terminal/Joined.h"

namespace host {
namespace {

// The values the option lists for `axis`, read as its setting reads them: "all" for every name
// the setting takes; none listed, the value `settings` hold.
template <class Value>
std::vector<Value> axisValues(const SetAxis& axis, const AxisValues& asked,
                              const PhoneSettings& settings, Value PhoneSettings::*field) {
  // The axis must name a row of the settings table, as the result is dereferenced unchecked.
  const Setting& row = *settingNamed(axis.setting);
  const auto listed = asked.find(axis.setting);
  if (listed == asked.end() || listed->second.empty()) return {settings.*field};
  std::vector<std::string> texts = listed->second;
  // "all" is expanded only when it stands alone and the setting has a list of choices; otherwise
  // it is read like any other value.
  if (texts == std::vector<std::string>{"all"} && row.choices) texts = row.choices().names();
  std::vector<Value> values;
  for (const auto& text : texts) {
    // Each text is read into fresh settings, so nothing carries over from the one before; only the
    // axis's field is kept.
    PhoneSettings read;
    try {
      row.read(read, text);
    } catch (const SettingError& error) {
      throw UsageError(std::string(axis.option) + ": " + error.what());
    }
    // Duplicates are found by the value read, not by its spelling, and the first one keeps its
    // place: a, b, a gives a, b.
    if (std::ranges::find(values, read.*field) == values.end()) values.push_back(read.*field);
  }
  return values;
}

const SetAxis& axisOf(std::string_view setting) {
  return *std::ranges::find(kSetAxes, setting, &SetAxis::setting);
}

// What a manifest holds is a line per picture; no set comes near this.
constexpr std::size_t kLargestManifest = std::size_t(64) << 20;

// The values the set's pictures hold of `row`, each once.
std::set<std::string> valuesInSet(const ScreenshotManifest& manifest, const Setting& row) {
  // A picture without a value counts as "none", the same word refuseOtherSettings uses, so unset
  // matches unset.
  std::set<std::string> values;
  for (const auto& picture : manifest.pictures)
    values.insert(row.text(picture.settings).value_or("none"));
  return values;
}

}  // namespace

ScreenshotRun runToRecord(const PhoneSettings& settings, const AxisValues& axes,
                          WidgetSource source) {
  ScreenshotRun run;
  run.request = settings.request;
  run.seed = settings.seed.value_or(kDefaultScreenshotSeed);
  run.now = settings.now.value_or(*foundation::Date::fromISO8601(kDefaultScreenshotNow));
  run.tint = settings.tint;
  run.source = source;
  // The run keeps device names only, since that is what a manifest can hold; drawSet looks the
  // profiles up again.
  for (const DeviceProfile& device :
       axisValues(axisOf("device"), axes, settings, &PhoneSettings::device))
    run.devices.push_back(device.name);
  run.locales = axisValues(axisOf("locale"), axes, settings, &PhoneSettings::locale);
  run.appearances = axisValues(axisOf("appearance"), axes, settings, &PhoneSettings::appearance);
  run.textSizes = axisValues(axisOf("textSize"), axes, settings, &PhoneSettings::textSize);
  return run;
}

std::string noEntry(const PlannedAsk& ask, const EntriesResponse& response) {
  std::string why = ask.settings.kind + " has no " + std::string(name(ask.settings.request)) +
                    " entry to draw on OS " + ask.settings.os.text();
  if (!response.standardOutput.empty())
    why += "; the extension said: " + terminal::joined(response.standardOutput, "; ");
  return why;
}

void drawSet(const HostOptions& host, const PhoneSettings& settings, const ScreenshotRun& run,
             const std::string& label, const PictureSink& each, const EmptyAnswer& empty) {
  PlanRun plan{run.source, settings, {}, label, 0, true};
  // The run's values replace those of the command line, so a set drawn again does not depend on
  // the seed, clock, tint or request given this time.
  plan.base.seed = run.seed;
  plan.base.now = run.now;
  plan.base.readOnly = true;
  plan.base.tint = run.tint;
  plan.base.request = run.request;
  plan.axes.os.assign(kDrawnOSVersions.begin(), kDrawnOSVersions.end());
  plan.axes.modes = {RenderMode::fullColor, RenderMode::accented};
  for (const auto& device : run.devices) {
    // The names may come from a manifest, so one can be unknown here. That fails before the
    // extension pool is made.
    auto profile = deviceProfile(device);
    if (!profile) throw HostError("the set names a device this host does not know: " + device);
    plan.axes.devices.push_back(*profile);
  }
  plan.axes.locales = run.locales;
  plan.axes.appearances = run.appearances;
  plan.axes.textSizes = run.textSizes;
  ExtensionPool pool(host);
  runPlan(
      pool, host, plan, each,
      empty ? empty : [](const PlannedAsk& ask, const EntriesResponse& response) {
        throw HostError(noEntry(ask, response));
      });
  pool.finish();
}

ScreenshotManifest manifestIn(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / ScreenshotManifest::kFileName;
  const std::optional<std::string> text = readRegularFile(file, kLargestManifest);
  if (!text)
    throw HostError("no " + file.filename().string() + " in " + folder.string() +
                    ": record the set there first");
  return manifestFromJSON(*text);
}

void refuseOtherSettings(const ScreenshotManifest& manifest, const PhoneSettings& settings,
                         const std::vector<std::string>& given,
                         const std::filesystem::path& folder) {
  // Only settings actually given are checked; defaults never conflict with the manifest.
  for (const auto& name : given) {
    const Setting& row = *settingNamed(name);
    // The set is always drawn with the suite read only, which a setting not reported is.
    if (!row.reported || manifest.pictures.empty()) continue;
    const std::set<std::string> values = valuesInSet(manifest, row);
    const std::string asked = row.text(settings).value_or("none");
    // The set must hold exactly the one value asked for. A set drawn in two locales therefore
    // refuses either of them, since drawing it again would bring both.
    if (values == std::set<std::string>{asked}) continue;
    throw UsageError(std::string(row.option) + " " + terminal::excerpt(asked) + ": the set in " +
                     folder.string() + " was drawn with " +
                     terminal::joined({values.begin(), values.end()}, ", ") +
                     ", and is drawn again as its manifest says; leave " + std::string(row.option) +
                     " out");
  }
}

// The map points into manifest.pictures, so that vector must not change while this object is in
// use; changeSet does change it. Of two pictures with the same key, the first is kept.
SetFiles::SetFiles(const ScreenshotManifest& manifest) : varying_(varyingSettings(manifest.run)) {
  for (const auto& picture : manifest.pictures)
    recorded_.emplace(settingsKey(picture.settings), &picture);
}

const RecordedPicture* SetFiles::recorded(const PhoneSettings& settings) const {
  const auto found = recorded_.find(settingsKey(settings));
  return found == recorded_.end() ? nullptr : found->second;
}

std::string SetFiles::fileOf(const PhoneSettings& settings) const {
  const RecordedPicture* picture = recorded(settings);
  return picture ? picture->file : pictureFileName(settings, varying_);
}

void changeSet(
    const std::filesystem::path& folder, ScreenshotManifest& manifest,
    const std::vector<RecordedPicture>& drawn, const std::vector<std::string>& gone,
    const std::function<void(const RecordedPicture&, const std::filesystem::path&)>& write) {
  // Rows are replaced by file name: with rows a, b, c, drawn b, d and gone c, the rows b and c are
  // erased, then b and d added, leaving a, b, d. A file must not be in both lists, because the
  // removal at the end would take the new picture.
  std::set<std::string> replaced(gone.begin(), gone.end());
  for (const auto& picture : drawn) {
    // If a write throws, the manifest is still unchanged, in memory and on disk.
    write(picture, folder / picture.file);
    replaced.insert(picture.file);
  }
  std::vector<RecordedPicture>& rows = manifest.pictures;
  std::erase_if(rows, [&](const RecordedPicture& row) { return replaced.contains(row.file); });
  rows.insert(rows.end(), drawn.begin(), drawn.end());
  std::ranges::sort(rows, {}, &RecordedPicture::file);
  writeTextFile(folder / ScreenshotManifest::kFileName, manifestJSON(manifest));
  std::error_code error;
  // Errors are ignored here: the manifest no longer names these files, so one that stays behind is
  // not part of the set.
  for (const auto& file : gone) std::filesystem::remove(folder / file, error);
}

}  // namespace host
