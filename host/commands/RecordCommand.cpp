#include "host/commands/RecordCommand.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "host/commands/ScreenshotSet.h"
#include "host/output/DrawingReport.h"
#include "host/output/Say.h"
#include "host/plan/PictureDrawing.h"
#include "host/support/Folders.h"
#include "host/support/TextFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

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
    writeWarningsAndSettings(json, warnings.at(picture.file), picture.settings);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

}  // namespace

void record(const Invocation& invocation, const RecordOptions& asked) {
  const PhoneSettings& settings = invocation.settings;
  ScreenshotManifest manifest;
  manifest.run = {devicesFor(settings, asked.devices),
                  settings.request,
                  settings.seed.value_or(kDefaultScreenshotSeed),
                  settings.now.value_or(*foundation::Date::fromISO8601(kDefaultScreenshotNow)),
                  settings.locale,
                  settings.appearance,
                  settings.textSize,
                  settings.tint,
                  asked.source};
  makeFolder(asked.folder);
  const bool text = !invocation.json();
  std::mutex mutex;
  std::map<std::string, std::vector<std::string>> warnings;  // by file
  drawSet(invocation.host, settings, manifest.run, "record",
          [&](DrawnPicture drawn) -> std::optional<std::string> {
            RecordedPicture picture{pictureFileName(drawn.settings), drawn.settings};
            writePicture(drawn.drawnOrThrow().picture, asked.folder / picture.file);
            const fs::path file = asked.folder / picture.file;
            std::lock_guard lock(mutex);
            warnings.emplace(picture.file, std::move(drawn.warnings));
            manifest.pictures.push_back(std::move(picture));
            if (!text) return std::nullopt;
            return "record: " + file.string();
          });
  std::ranges::sort(manifest.pictures, {}, &RecordedPicture::file);
  const fs::path manifestFile = asked.folder / ScreenshotManifest::kFileName;
  writeTextFile(manifestFile, manifestJSON(manifest));
  if (!text) return printRecordJSON(asked.folder, manifest, warnings);
  say("record: " + std::to_string(manifest.pictures.size()) + " pictures, " +
      manifestFile.string());
}

namespace {

// "a,b,c" as its names.
std::vector<std::string> namesIn(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    std::size_t comma = std::min(text.find(',', start), text.size());
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

}  // namespace

void RecordCommand::declare(cli::Options& options) {
  options.positional("DIR", folder, "The folder for the pictures and manifest.json").required();
  options.text("--devices", devices,
               "all, or device names separated by commas (default: --device)");
  settings.declare(options, {"request"});
  options
      .flag("--previews", previews,
            "Draw the previews declared in code (from the preview build by default), the first "
            "entry of each")
      .excludes(settings.option("request"));
  settings.declare(options, {"tint"});
  output.declare(options);
}

cli::ExitStatus RecordCommand::run(HostContext& context) const {
  Invocation invocation = previews ? context.previewBuild() : context.invocation;
  settings.applyTo(invocation.settings);
  invocation.form = output.form();
  record(invocation, RecordOptions{folder, namesIn(devices),
                                   previews ? WidgetSource::previews : WidgetSource::widgets});
  return cli::ExitStatus::success;
}

}  // namespace host
