/*
 * Draws a screenshot set into a folder and keeps the manifest that lists it. RecordCommand::run
 * chooses between two paths: record draws a new set, writing each picture as it comes and the
 * manifest last, while recordOnly reads the manifest back, draws its run again and holds the named
 * pictures in memory until changeSet. Both give drawSet a callback that collects results under a
 * mutex, then report them as JSON or as lines.
 */
#include "host/commands/RecordCommand.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "host/output/DrawingReport.h"
#include "host/output/Say.h"
#include "host/plan/PictureDrawing.h"
#include "host/rules/PhoneRules.h"
#include "host/settings/SettingsTable.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"
#include "terminal/Excerpt.h"

namespace host {
namespace {

namespace fs = std::filesystem;

using Warnings = std::map<std::string, std::vector<std::string>>;  // by file

// Warnings are looked up with at(), which throws for a missing key, so a caller needs an entry for
// each picture it passes, even an empty one.
void printRecordJSON(const fs::path& folder, const std::vector<RecordedPicture>& pictures,
                     const Warnings& warnings) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "record");
  json.key("folder");
  json.string(folder.string());
  json.key("manifest");
  json.string((folder / ScreenshotManifest::kFileName).string());
  json.key("pictures");
  json.beginArray();
  for (const auto& picture : pictures) {
    json.beginObject();
    json.key("file");
    json.string(picture.file);
    writeWarningsAndSettings(json, warnings.at(picture.file), picture.settings);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

// Each picture's file, in the order of the files, then the last line.
void printRecorded(const fs::path& folder, const std::vector<RecordedPicture>& pictures,
                   const std::string& last) {
  for (const auto& picture : pictures) say("record: " + (folder / picture.file).string());
  say("record: " + last + ", " + (folder / ScreenshotManifest::kFileName).string());
}

// "a,b,c" as its names.
std::vector<std::string> namesIn(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // A comma not found becomes text.size(), so the last name ends there and start then passes the
  // end. "a,b" gives a and b, "a," gives a and an empty name, and an empty text gives no names.
  while (start <= text.size() && !text.empty()) {
    std::size_t comma = std::min(text.find(',', start), text.size());
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

// The command line's settings record would not draw with: the set is drawn on every OS, and
// an axis listed by its own option takes none of the setting's.
void refuseUnused(const HostContext& context, const AxisValues& axes) {
  const auto given = [&](std::string_view name) {
    return std::ranges::find(context.givenSettings, name) != context.givenSettings.end();
  };
  if (given("os"))
    throw UsageError(
        "--os: a set is drawn on every OS the phone shows (16.0, 17.0, 18.0); "
        "leave it out");
  // Only the pair is refused: a setting given without its axis option passes.
  for (const SetAxis& axis : kSetAxes)
    if (given(axis.setting) && axes.contains(axis.setting))
      throw UsageError(std::string(settingNamed(axis.setting)->option) + " and " +
                       std::string(axis.option) + " both name what the set is drawn in; give " +
                       std::string(axis.option) + " alone");
}

}  // namespace

void record(const Invocation& invocation, const RecordOptions& asked) {
  ScreenshotManifest manifest;
  // SetFiles and drawSet both work from this run, so it is filled in before either is used.
  manifest.run = runToRecord(invocation.settings, asked.axes, asked.source);
  makeFolder(asked.folder);
  const SetFiles files(manifest);
  std::mutex mutex;
  Warnings warnings;
  drawSet(invocation.host, invocation.settings, manifest.run, "record",
          [&](DrawnPicture drawn) -> std::optional<std::string> {
            RecordedPicture picture{files.fileOf(drawn.settings), drawn.settings};
            writePicture(drawn.drawnOrThrow().picture, asked.folder / picture.file);
            // The PNG is written before the lock is taken, so callbacks on different threads do
            // not wait for each other's files. The lock covers the map and the list they share.
            std::lock_guard lock(mutex);
            warnings.emplace(picture.file, std::move(drawn.warnings));
            manifest.pictures.push_back(std::move(picture));
            return std::nullopt;
          });
  // Pictures are added in the order their callbacks get the lock; sorting by file keeps that order
  // out of the manifest and the report.
  std::ranges::sort(manifest.pictures, {}, &RecordedPicture::file);
  writeTextFile(asked.folder / ScreenshotManifest::kFileName, manifestJSON(manifest));
  if (invocation.json()) return printRecordJSON(asked.folder, manifest.pictures, warnings);
  printRecorded(asked.folder, manifest.pictures,
                std::to_string(manifest.pictures.size()) + " pictures");
}

void recordOnly(const HostContext& context, const fs::path& folder,
                const std::vector<std::string>& files, OutputForm form) {
  ScreenshotManifest manifest = manifestIn(folder);
  refuseOtherSettings(manifest, context.invocation.settings, context.givenSettings, folder);
  // The manifest, not the command line, decides the source, so a set of previews is drawn from the
  // preview build again.
  const Invocation invocation =
      manifest.run.source == WidgetSource::previews ? context.previewBuild() : context.invocation;
  // As a set, a file named twice counts once.
  const std::set<std::string> named(files.begin(), files.end());
  const SetFiles setFiles(manifest);
  std::mutex mutex;
  std::set<std::string> drawnFiles;
  std::map<std::string, std::pair<RecordedPicture, render::Picture>> replacing;
  Warnings warnings;
  drawSet(invocation.host, invocation.settings, manifest.run, "record",
          [&](DrawnPicture drawn) -> std::optional<std::string> {
            const std::string file = setFiles.fileOf(drawn.settings);
            std::lock_guard lock(mutex);
            drawnFiles.insert(file);
            // The whole run is drawn, but a picture that was not named is dropped before
            // drawnOrThrow, so its failure raises no error here.
            if (!named.contains(file)) return std::nullopt;
            replacing.emplace(file, std::pair(RecordedPicture{file, drawn.settings},
                                              drawn.drawnOrThrow().picture));
            warnings.emplace(file, std::move(drawn.warnings));
            return std::nullopt;
          });
  std::vector<std::string> gone;
  // A named file that is recorded and drawn is replaced, one drawn but not recorded joins the set,
  // one recorded but no longer drawn is gone, and one that is neither is an error. That error
  // comes before changeSet is called.
  for (const auto& file : named) {
    const bool recorded = std::ranges::find(manifest.pictures, file, &RecordedPicture::file) !=
                          manifest.pictures.end();
    if (!recorded && !drawnFiles.contains(file))
      throw UsageError("--only: the set in " + folder.string() + " has no picture " +
                       terminal::quoted(file));
    if (!drawnFiles.contains(file)) gone.push_back(file);
  }
  std::vector<RecordedPicture> drawn;
  for (const auto& [file, replaced] : replacing) drawn.push_back(replaced.first);
  // The rows in drawn were taken from replacing, so at() finds the picture kept for each of them.
  changeSet(folder, manifest, drawn, gone, [&](const RecordedPicture& picture, const fs::path& to) {
    writePicture(replacing.at(picture.file).second, to);
  });
  if (form == OutputForm::json) return printRecordJSON(folder, drawn, warnings);
  printRecorded(folder, drawn,
                std::to_string(drawn.size()) + " pictures replaced, " +
                    std::to_string(gone.size()) + " gone");
}

void RecordCommand::declare(cli::Options& options) {
  options.positional("DIR", folder, "The folder for the pictures and manifest.json").required();
  std::vector<cli::Option> drawing;
  // axes[i] holds the text for kSetAxes[i], here and in run, so the two must keep the same length
  // and order.
  for (std::size_t i = 0; i < std::size(kSetAxes); ++i) {
    const Setting& row = *settingNamed(kSetAxes[i].setting);
    drawing.push_back(
        options.text(std::string(kSetAxes[i].option), axes[i],
                     std::string(row.help) + ": " + (row.choices ? "all, or values" : "values") +
                         " separated by commas (default: " + std::string(row.option) + ")"));
  }
  settings.declare(options, {"request"});
  drawing.push_back(settings.option("request"));
  drawing.push_back(
      options
          .flag("--previews", previews,
                "Draw the previews declared in code (from the preview build by default), the "
                "first entry of each")
          .excludes(settings.option("request")));
  settings.declare(options, {"tint"});
  drawing.push_back(settings.option("tint"));
  auto onlyOption = options.text(
      "--only", only,
      "Draw the recorded set again as its manifest says and replace only these pictures, by "
      "their files separated by commas");
  // With --only the run comes from the manifest, so the options that would shape a new one are
  // excluded. The output options are not in this list, so --json still goes with it.
  for (const auto& option : drawing) onlyOption.excludes(option);
  output.declare(options);
}

cli::ExitStatus RecordCommand::run(HostContext& context) const {
  // An empty --only counts as not given.
  if (!only.empty()) {
    recordOnly(context, folder, namesIn(only), output.form());
    return cli::ExitStatus::success;
  }
  AxisValues listed;
  // An axis left empty stays out of the map, which is how refuseUnused tells the axis options that
  // were given from the rest.
  for (std::size_t i = 0; i < std::size(kSetAxes); ++i)
    if (!axes[i].empty()) listed.emplace(kSetAxes[i].setting, namesIn(axes[i]));
  refuseUnused(context, listed);
  // A copy, so the settings and form applied below do not reach the context's own invocation.
  Invocation invocation = previews ? context.previewBuild() : context.invocation;
  settings.applyTo(invocation.settings);
  invocation.form = output.form();
  record(invocation,
         RecordOptions{folder, listed, previews ? WidgetSource::previews : WidgetSource::widgets});
  return cli::ExitStatus::success;
}

}  // namespace host
