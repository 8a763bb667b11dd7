#include "host/commands/VerifyCommand.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "host/commands/ScreenshotSet.h"
#include "host/output/DrawingReport.h"
#include "host/output/Say.h"
#include "host/output/VerifyReport.h"
#include "host/plan/PictureDrawing.h"
#include "host/render/Drawing.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDifferences = "differences";
constexpr const char* kReport = "index.html";

std::string fileBytesOrThrow(const fs::path& file) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (!stream)
    throw HostError("no " + file.filename().string() + " in " + file.parent_path().string() +
                    ": record the set there first");
  std::string bytes;
  char chunk[16 * 1024];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0;)
    bytes.append(chunk, got);
  const bool failed = std::ferror(stream);
  std::fclose(stream);
  if (failed) throw HostError("cannot read " + file.string());
  return bytes;
}

// Clears what an earlier verify left under differences/ and nothing else.
void clearDifferences(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) &&
        (name.ends_with("-actual.png") || name.ends_with("-diff.png")))
      fs::remove(entry.path(), error);
  }
}

std::string stem(const std::string& file) {
  return fs::path(file).stem().string();
}

// Sets the outcome of a recorded picture, and `diff` when it differs beyond the tolerance.
void compareWithRecorded(const fs::path& folder, const render::Picture& drawn,
                         const render::Tolerance& tolerance, VerifiedPicture& result,
                         std::optional<render::Picture>& diff) {
  std::optional<render::Picture> expected;
  try {
    expected = render::readPNG(folder / result.file);
  } catch (const render::RenderError&) {
    result.outcome = VerifyOutcome::missing;
    return;
  }
  render::Comparison comparison = render::compare(*expected, drawn, tolerance.perChannel);
  result.differingPixels = comparison.differingPixels;
  result.largestDifference = comparison.largestDifference;
  if (comparison.within(tolerance)) return;
  result.outcome = VerifyOutcome::differs;
  diff = std::move(comparison.diff);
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

// The manifest of the set in the folder, as verify may draw it again.
ScreenshotManifest manifestToVerify(const VerifyOptions& asked) {
  if (asked.tolerance.perChannel < 0 || asked.tolerance.perChannel > 255)
    throw UsageError("--tolerance: a difference per channel from 0 to 255");
  if (asked.tolerance.differingPixels < 0)
    throw UsageError("--max-differing-pixels: a number of pixels from 0 on");
  ScreenshotManifest manifest =
      manifestFromJSON(fileBytesOrThrow(asked.folder / ScreenshotManifest::kFileName));
  if (manifest.run.source != asked.source)
    throw UsageError("the set in " + asked.folder.string() + " was recorded from the " +
                     std::string(names::name(manifest.run.source)) + ": verify it " +
                     (manifest.run.source == WidgetSource::previews ? "with" : "without") +
                     " --previews");
  return manifest;
}

// A picture drawn now against its recorded one; what differs is written under differences/.
VerifiedPicture verified(const VerifyOptions& asked, const std::set<std::string>& recorded,
                         DrawnPicture drawn) {
  VerifiedPicture result;
  result.file = pictureFileName(drawn.settings);
  result.settings = drawn.settings;
  result.warnings = std::move(drawn.warnings);
  std::optional<render::Picture> diff;
  const render::Picture& picture = drawn.drawnOrThrow().picture;
  if (!recorded.contains(result.file))
    result.outcome = VerifyOutcome::unrecorded;
  else
    compareWithRecorded(asked.folder, picture, asked.tolerance, result, diff);
  if (result.outcome == VerifyOutcome::same) return result;
  result.actual = std::string(kDifferences) + "/" + stem(result.file) + "-actual.png";
  writePicture(picture, asked.folder / *result.actual);
  if (diff) {
    result.diff = std::string(kDifferences) + "/" + stem(result.file) + "-diff.png";
    writePicture(*diff, asked.folder / *result.diff);
  }
  return result;
}

// The recorded pictures that were not drawn again, as gone; all of them in the order of their
// files.
void addGone(const ScreenshotManifest& manifest, std::vector<VerifiedPicture>& pictures) {
  std::set<std::string> drawn;
  for (const auto& picture : pictures) drawn.insert(picture.file);
  for (const auto& picture : manifest.pictures)
    if (!drawn.contains(picture.file))
      pictures.push_back({.file = picture.file,
                          .settings = picture.settings,
                          .outcome = VerifyOutcome::gone,
                          .actual = std::nullopt,
                          .diff = std::nullopt,
                          .warnings = {}});
  std::ranges::sort(pictures, {}, &VerifiedPicture::file);
}

}  // namespace

bool verify(const Invocation& invocation, const VerifyOptions& asked) {
  const ScreenshotManifest manifest = manifestToVerify(asked);
  std::set<std::string> recorded;
  for (const auto& picture : manifest.pictures) recorded.insert(picture.file);
  const fs::path differences = asked.folder / kDifferences;
  makeFolder(differences);
  clearDifferences(differences);

  const bool text = !invocation.json();
  std::mutex mutex;
  std::vector<VerifiedPicture> pictures;
  drawSet(invocation.host, invocation.settings, manifest.run, "verify",
          [&](DrawnPicture drawn) -> std::optional<std::string> {
            VerifiedPicture result = verified(asked, recorded, std::move(drawn));
            std::optional<std::string> line;
            if (text && result.outcome != VerifyOutcome::same)
              line = "verify: " + std::string(names::name(result.outcome)) + " " + result.file;
            std::lock_guard lock(mutex);
            pictures.push_back(std::move(result));
            return line;
          });
  addGone(manifest, pictures);

  writeTextFile(asked.folder / kReport, verifyReportHTML(pictures, asked.tolerance));
  const auto same = std::ranges::count(pictures, VerifyOutcome::same, &VerifiedPicture::outcome);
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

void VerifyCommand::declare(cli::Options& options) {
  options.positional("DIR", folder, "The folder record wrote").required();
  options.number("--tolerance", tolerance, std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max(),
                 "How far a channel of a pixel may part (0 to 255, default 0)");
  options.number("--max-differing-pixels", maxDifferingPixels,
                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                 "How many pixels may part further (default 0)");
  options.flag("--previews", previews,
               "The set is of the previews declared in code, as record --previews drew");
  output.declare(options);
}

cli::ExitStatus VerifyCommand::run(HostContext& context) const {
  Invocation invocation = previews ? context.previewBuild() : context.invocation;
  invocation.form = output.form();
  const bool verified =
      verify(invocation, VerifyOptions{folder,
                                       {tolerance, maxDifferingPixels},
                                       previews ? WidgetSource::previews : WidgetSource::widgets});
  return verified ? cli::ExitStatus::success : cli::ExitStatus::failure;
}

}  // namespace host
