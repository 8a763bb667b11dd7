/*
 * Records a screenshot set into a folder, and verifies one by drawing it again from its manifest
 * and comparing the pictures. Both go through drawSet, which asks the extension for entries on
 * each OS and submits one drawing task per picture to a work pool. The tasks call back from the
 * drawing threads, so record and verify guard their shared lists with a mutex. Pictures finish in
 * no fixed order, and both sort by file name once drawSet has returned. Only then does record
 * write the manifest and verify its report.
 */
#include "host/commands/Screenshots.h"
#include "terminal/Joined.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>

#include "host/commands/Drawing.h"
#include "host/commands/EachOS.h"
#include "host/commands/ScreenshotManifest.h"
#include "host/output/DrawingProgress.h"
#include "host/output/DrawingReport.h"
#include "host/output/Output.h"
#include "host/output/VerifyReport.h"
#include "host/render/Drawing.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"
#include "host/support/WorkPool.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The manifest does not store these versions. Changing the list changes what verify draws for sets
// already recorded, whose pictures then turn up as unrecorded or gone.
const std::vector<foundation::OperatingSystemVersion> kVersions = {
    {16, 0, 0}, {17, 0, 0}, {18, 0, 0}};
// Both names are relative to the set's folder, and the report refers to the pictures by paths that
// begin with this one.
constexpr const char* kDifferences = "differences";
constexpr const char* kReport = "index.html";

std::vector<std::string> devicesFor(const GlobalOptions& options,
                                    const std::vector<std::string>& asked) {
  // With no list, the set is drawn on the single device the global options lead to.
  if (asked.empty()) return {deviceFor(options).name};
  std::vector<std::string> names;
  for (const auto& profile : deviceProfiles()) names.push_back(profile.name);
  // "all" counts only when it is the sole entry; beside other names it is looked up as a device
  // and refused.
  if (asked == std::vector<std::string>{"all"}) return names;
  for (const auto& device : asked)
    if (std::ranges::find(names, device) == names.end())
      throw UsageError("--devices: no device \"" + device + "\" (there are " +
                       terminal::joined(names, ", ") + ", or all)");
  return asked;
}

// What a finished task hands to its callback. The warnings about the entry come first, then those
// that arose while drawing.
struct Drawn {
  PhoneSettings settings;
  render::Rendering rendering;
  std::vector<std::string> warnings;
};

// Draws the run's set side by side, one extension process per OS, and hands each picture to
// `each` on the drawing thread as soon as it is done; the line `each` returns, if any, is
// printed beneath the progress, which `label` names.
void drawSet(const GlobalOptions& options, const ScreenshotRun& run, const std::string& label,
             const std::function<std::optional<std::string>(Drawn)>& each) {
  // The run overrides the command line, so verify draws with the recorded seed, clock, locale,
  // appearance and text size whatever it was started with. The device is set further down, for
  // each picture.
  GlobalOptions fixed = options;
  fixed.seed = run.seed;
  fixed.now = run.now;
  fixed.readOnly = true;
  fixed.locale = run.locale;
  fixed.appearance = run.appearance;
  fixed.textSize = run.textSize;
  // Declared before the pool, so the pool is destroyed first and its tasks' reference to the
  // progress does not outlive it.
  DrawingProgress progress(label, kVersions.size());
  WorkPool pool;
  askEachOS(fixed, kVersions, [&](const GlobalOptions& onOS, ExtensionClient& client) {
    const std::vector<WidgetInfo> widgets = widgetsFrom(client, run.source);
    std::size_t pictures = 0;
    for (const WidgetInfo& widget : widgets) pictures += widget.families.size();
    // Each OS adds its own share once its widgets are known. Three widgets of two families each,
    // in two modes on two devices, make 6 * 2 * 2 = 24 pictures.
    progress.expect(pictures * modesOn(onOS.os).size() * run.devices.size());
    for (const WidgetInfo& widget : widgets) {
      for (widgetkit::WidgetFamily family : widget.families) {
        // Asked once per widget and family. All modes and devices draw the first entry of this one
        // answer.
        EntriesResponse response =
            entriesFrom(client, run.source, run.request, widget.kind, family, onOS.now);
        // No entry is an error, not a picture left out, so a set cannot quietly lack a widget.
        if (response.entries.empty())
          throw HostError(widget.kind + " has no " + std::string(name(run.request)) +
                          " entry to draw on OS " + onOS.os.text());
        const std::vector<std::string> ruled =
            entryWarnings(response.entries.front(), widget.kind, family, onOS.os);
        for (RenderMode mode : modesOn(onOS.os)) {
          for (const auto& device : run.devices) {
            // A copy for each device, so the options shared by the whole OS stay as they are.
            GlobalOptions onDevice = onOS;
            onDevice.device = device;
            render::RenderRequest asked =
                renderRequestFor(onDevice, widget, family, response.entries.front().view, mode);
            asked.tint = run.tint;
            // Only the placeholder of a real widget is redacted; one that comes from previews is
            // drawn in full.
            asked.redacted =
                run.source == WidgetSource::widgets && run.request == EntryRequest::placeholder;
            // The task owns copies of its settings, warnings and request, because it may run after
            // the loop has moved on. It refers to `each` and `progress`, which stay alive through
            // the wait below.
            pool.submit(
                [&each, &progress,
                 settings = settingsOf(onDevice, widget.kind, family, run.request, mode, run.tint),
                 ruled, asked = std::move(asked)] {
                  Drawn drawn{settings, drawPicture(asked), ruled};
                  std::ranges::copy(drawingWarnings(drawn.rendering.result),
                                    std::back_inserter(drawn.warnings));
                  // The picture counts as done only after `each` has returned, so its file is
                  // already written when the progress moves on.
                  progress.pictureDone(each(std::move(drawn)));
                });
          }
        }
      }
    }
  });
  // The tasks still report to the progress, so it may finish only after the last of them.
  pool.wait();
  progress.finish();
}

// Turns a render error into a HostError, the kind the other failures of these commands are
// reported with.
void writePicture(const render::Picture& picture, const fs::path& file) {
  try {
    render::writePNG(picture, file, LinkPolicy::replace);
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot write a picture: ") + error.what());
  }
}

std::string fileBytesOrThrow(const fs::path& file) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (!stream)
    throw HostError("no " + file.filename().string() + " in " + file.parent_path().string() +
                    ": record the set there first");
  std::string bytes;
  char chunk[16 * 1024];
  // fread returns 0 at the end and on an error alike, so the loop ends for both and ferror tells
  // them apart. A file of 40000 bytes arrives as 16384, 16384 and 7232.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0;)
    bytes.append(chunk, got);
  // Has to be asked before fclose, after which the stream is no longer valid.
  const bool failed = std::ferror(stream);
  std::fclose(stream);
  if (failed) throw HostError("cannot read " + file.string());
  return bytes;
}

// Clears what an earlier verify left under differences/ and nothing else.
void clearDifferences(const fs::path& folder) {
  // Errors are dropped: a folder that cannot be opened is treated as empty, and a file that cannot
  // be removed stays.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The two endings are those verify gives its own pictures. Other files and subfolders are
    // kept, so a new ending in verify needs adding here too.
    if (entry.is_regular_file(error) &&
        (name.ends_with("-actual.png") || name.ends_with("-diff.png")))
      fs::remove(entry.path(), error);
  }
}

// Drops the folder and the last extension only: "a.b.png" gives "a.b".
std::string stem(const std::string& file) {
  return fs::path(file).stem().string();
}

// Sets the outcome of a recorded picture, and `diff` when it differs beyond the tolerance.
void compareWithRecorded(const fs::path& folder, const render::Picture& drawn,
                         const render::Tolerance& tolerance, VerifiedPicture& result,
                         std::optional<render::Picture>& diff) {
  // Within the tolerance the outcome is left untouched, so the caller's initial value stands for a
  // picture that is the same.
  std::optional<render::Picture> expected;
  try {
    expected = render::readPNG(folder / result.file);
  } catch (const render::RenderError&) {
    // A recorded file that exists but cannot be read as a PNG counts as missing too.
    result.outcome = VerifyOutcome::missing;
    return;
  }
  render::Comparison comparison = render::compare(*expected, drawn, tolerance.perChannel);
  // Stored before the tolerance is applied, so the report also shows small differences that were
  // accepted.
  result.differingPixels = comparison.differingPixels;
  result.largestDifference = comparison.largestDifference;
  if (comparison.within(tolerance)) return;
  result.outcome = VerifyOutcome::differs;
  diff = std::move(comparison.diff);
}

void printRecordJSON(const fs::path& folder, const ScreenshotManifest& manifest,
                     const std::map<std::string, std::vector<std::string>>& warnings) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "record");
  json.key("folder");
  json.string(folder.string());
  json.key("manifest");
  json.string((folder / ScreenshotManifest::kFileName).string());
  json.key("pictures");
  json.beginArray();
  for (const auto& picture : manifest.pictures) {
    json.beginObject();
    json.key("file");
    json.string(picture.file);
    // at() throws for a file without an entry; record adds one for each picture, even when it has
    // no warnings.
    writeWarningsAndSettings(json, warnings.at(picture.file), picture.settings);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

void printVerifyJSON(const VerifyOptions& asked, const std::vector<VerifiedPicture>& pictures,
                     bool passed) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "verify");
  json.key("folder");
  json.string(asked.folder.string());
  json.key("report");
  json.string((asked.folder / kReport).string());
  json.key("passed");
  json.boolean(passed);
  json.key("tolerance");
  json.beginObject();
  json.key("perChannel");
  json.number(std::int64_t(asked.tolerance.perChannel));
  json.key("differingPixels");
  json.number(asked.tolerance.differingPixels);
  json.endObject();
  json.key("counts");
  json.beginObject();
  // Goes through the table of outcomes rather than the pictures, so an outcome that did not occur
  // is still listed, with 0.
  for (const auto& entry : kVerifyOutcomeNames) {
    json.key(entry.name);
    json.number(std::int64_t(std::ranges::count(pictures, entry.value, &VerifiedPicture::outcome)));
  }
  json.endObject();
  json.key("pictures");
  json.beginArray();
  for (const auto& picture : pictures) {
    json.beginObject();
    json.key("file");
    json.string(picture.file);
    json.key("outcome");
    json.string(names::name(picture.outcome));
    json.key("differingPixels");
    json.number(picture.differingPixels);
    json.key("largestDifference");
    json.number(std::int64_t(picture.largestDifference));
    json.key("actual");
    // The key is always written, with null when there is no such picture, so a reader finds the
    // same keys in each object.
    picture.actual ? json.string(*picture.actual) : json.null();
    json.key("diff");
    picture.diff ? json.string(*picture.diff) : json.null();
    writeWarningsAndSettings(json, picture.warnings, picture.settings);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

}  // namespace

void record(const GlobalOptions& options, const RecordOptions& asked) {
  ScreenshotManifest manifest;
  manifest.run = {devicesFor(options, asked.devices),
                  asked.request,
                  options.seed.value_or(kDefaultScreenshotSeed),
                  options.now.value_or(*foundation::Date::fromISO8601(kDefaultScreenshotNow)),
                  options.locale,
                  options.appearance,
                  options.textSize,
                  asked.tint,
                  asked.source};
  // Has to exist before drawing starts, because the tasks write their pictures straight into it.
  makeFolder(asked.folder);
  const bool text = asked.form != OutputForm::json;
  std::mutex mutex;
  std::map<std::string, std::vector<std::string>> warnings;  // by file
  drawSet(options, manifest.run, "record", [&](Drawn drawn) -> std::optional<std::string> {
    RecordedPicture picture{pictureFileName(drawn.settings), drawn.settings};
    // Written before the lock is taken, so the threads can write files side by side; the lock
    // covers only the map and the list.
    writePicture(drawn.rendering.picture, asked.folder / picture.file);
    const fs::path file = asked.folder / picture.file;
    std::lock_guard lock(mutex);
    warnings.emplace(picture.file, std::move(drawn.warnings));
    manifest.pictures.push_back(std::move(picture));
    if (!text) return std::nullopt;
    return "record: " + file.string();
  });
  // Sorting makes the manifest's order independent of which thread finished first, which keeps its
  // diffs small.
  std::ranges::sort(manifest.pictures, {}, &RecordedPicture::file);
  const fs::path manifestFile = asked.folder / ScreenshotManifest::kFileName;
  // Comes after all the pictures. When drawSet throws, the manifest file already in the folder is
  // left as it was.
  writeTextFile(manifestFile, manifestJSON(manifest));
  if (!text) return printRecordJSON(asked.folder, manifest, warnings);
  say("record: " + std::to_string(manifest.pictures.size()) + " pictures, " +
      manifestFile.string());
}

bool verify(const GlobalOptions& options, const VerifyOptions& asked) {
  // The tolerances are checked before the folder is read or changed.
  if (asked.tolerance.perChannel < 0 || asked.tolerance.perChannel > 255)
    throw UsageError("--tolerance: a difference per channel from 0 to 255");
  if (asked.tolerance.differingPixels < 0)
    throw UsageError("--max-differing-pixels: a number of pixels from 0 on");
  const ScreenshotManifest manifest =
      manifestFromJSON(fileBytesOrThrow(asked.folder / ScreenshotManifest::kFileName));
  // Widgets and previews are separate sets, so the flag has to agree with the manifest. The
  // message says which way to correct it.
  if (manifest.run.source != asked.source)
    throw UsageError("the set in " + asked.folder.string() + " was recorded from the " +
                     std::string(names::name(manifest.run.source)) + ": verify it " +
                     (manifest.run.source == WidgetSource::previews ? "with" : "without") +
                     " --previews");
  // Filled before drawing starts and not changed afterwards, so the tasks can look names up
  // without the lock.
  std::map<std::string, const RecordedPicture*> recorded;
  for (const auto& picture : manifest.pictures) recorded.emplace(picture.file, &picture);
  const fs::path differences = asked.folder / kDifferences;
  makeFolder(differences);
  // Clears the last results before the first task writes, so what is left under differences/
  // belongs to this verify.
  clearDifferences(differences);

  const bool text = asked.form != OutputForm::json;
  std::mutex mutex;
  std::vector<VerifiedPicture> pictures;
  drawSet(options, manifest.run, "verify", [&](Drawn drawn) -> std::optional<std::string> {
    VerifiedPicture result;
    result.file = pictureFileName(drawn.settings);
    result.settings = drawn.settings;
    result.warnings = std::move(drawn.warnings);
    std::optional<render::Picture> diff;
    // A picture whose name the manifest lacks has nothing to be compared with, and so gets no
    // diff.
    if (!recorded.contains(result.file))
      result.outcome = VerifyOutcome::unrecorded;
    else
      compareWithRecorded(asked.folder, drawn.rendering.picture, asked.tolerance, result, diff);
    // Any outcome but the same keeps the picture drawn now; a diff exists only when the comparison
    // went beyond the tolerance. For "a.png" these are "differences/a-actual.png" and
    // "differences/a-diff.png".
    if (result.outcome != VerifyOutcome::same) {
      result.actual = std::string(kDifferences) + "/" + stem(result.file) + "-actual.png";
      writePicture(drawn.rendering.picture, asked.folder / *result.actual);
      if (diff) {
        result.diff = std::string(kDifferences) + "/" + stem(result.file) + "-diff.png";
        writePicture(*diff, asked.folder / *result.diff);
      }
    }
    // Built before the result is moved into the list, since it uses the result's file name.
    std::optional<std::string> line;
    if (text && result.outcome != VerifyOutcome::same)
      line = "verify: " + std::string(names::name(result.outcome)) + " " + result.file;
    std::lock_guard lock(mutex);
    pictures.push_back(std::move(result));
    return line;
  });
  // What the manifest names but this run did not draw, such as a widget since removed, is added as
  // gone. This has to wait for drawSet to return, when the list of drawn pictures is complete.
  for (const auto& picture : manifest.pictures)
    if (std::ranges::none_of(pictures,
                             [&](const auto& drawn) { return drawn.file == picture.file; }))
      pictures.push_back({.file = picture.file,
                          .settings = picture.settings,
                          .outcome = VerifyOutcome::gone,
                          .actual = std::nullopt,
                          .diff = std::nullopt,
                          .warnings = {}});
  std::ranges::sort(pictures, {}, &VerifiedPicture::file);

  // Written whether or not the set passed, and in both output forms.
  writeTextFile(asked.folder / kReport, verifyReportHTML(pictures, asked.tolerance));
  const auto same = std::ranges::count(pictures, VerifyOutcome::same, &VerifiedPicture::outcome);
  // Unrecorded, missing and gone pictures are in the total, so each of them fails the set. With 12
  // pictures of which 10 are the same, the line below says "12 pictures, 10 the same, 2 not".
  const bool passed = std::size_t(same) == pictures.size();
  if (!text) {
    printVerifyJSON(asked, pictures, passed);
  } else {
    say("verify: " + std::to_string(pictures.size()) + " pictures, " + std::to_string(same) +
        " the same" +
        (passed ? "" : ", " + std::to_string(pictures.size() - std::size_t(same)) + " not") +
        "; report " + (asked.folder / kReport).string());
  }
  return passed;
}

}  // namespace host
