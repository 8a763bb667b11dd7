#include "host/commands/VerifyCommand.h"

#include <algorithm>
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
#include "host/support/RegularFile.h"
#include "host/support/TextFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDifferences = "differences";
constexpr const char* kReport = "index.html";

// What a manifest holds is a line per picture; no set comes near this.
constexpr std::size_t kLargestManifest = std::size_t(64) << 20;
// Under differences/: the names of the files the last verify wrote there, one a line.
constexpr const char* kWrittenList = ".written";

// differences/ as a folder of verify's own. A link there, or anything but a folder, is refused:
// what verify writes and clears would land in a folder that is not the set's.
fs::path differencesFolder(const fs::path& set) {
  const fs::path folder = set / kDifferences;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (fs::is_symlink(status))
    throw HostError(folder.string() +
                    " is a link; verify writes its pictures only into a folder of its own "
                    "there: remove the link");
  if (fs::exists(status) && !fs::is_directory(status))
    throw HostError(folder.string() +
                    " is no folder; verify writes its pictures into a folder of its own there: "
                    "move it away");
  makeFolder(folder);
  return folder;
}

bool isWrittenName(std::string_view name) {
  return isPlainFileName(name) && (name.ends_with("-actual.png") || name.ends_with("-diff.png"));
}

// Removes what the last verify wrote under differences/, as its list names it, and nothing else:
// any other file there is the user's.
void clearDifferences(const fs::path& folder) {
  const std::optional<std::string> list = readRegularFile(folder / kWrittenList, kLargestManifest);
  if (!list) return;
  std::error_code error;
  for (std::size_t start = 0; start < list->size();) {
    const std::size_t end = std::min(list->find('\n', start), list->size());
    const std::string name = list->substr(start, end - start);
    if (isWrittenName(name)) fs::remove(folder / name, error);
    start = end + 1;
  }
}

void listWritten(const fs::path& folder, const std::vector<VerifiedPicture>& pictures) {
  std::string list;
  for (const auto& picture : pictures)
    for (const auto& written : {picture.actual, picture.diff})
      if (written) list += fs::path(*written).filename().string() + "\n";
  writeTextFile(folder / kWrittenList, list);
}

std::string stem(const std::string& file) {
  return fs::path(file).stem().string();
}

// Sets the outcome of a recorded picture, and `diff` when it differs beyond the tolerance.
void compareWithRecorded(const fs::path& folder, const render::Picture& drawn,
                         const render::Tolerance& tolerance, VerifiedPicture& result,
                         std::optional<render::Picture>& diff) {
  const fs::path file = folder / result.file;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) {
    result.outcome = VerifyOutcome::missing;
    return;
  }
  std::optional<render::Picture> expected;
  try {
    // Reading a FIFO or a device would wait or never end.
    if (!fs::is_regular_file(status)) throw render::RenderError(file.string() + " is no file");
    expected = render::readPNG(file);
  } catch (const render::RenderError& damage) {
    result.outcome = VerifyOutcome::damaged;
    result.damage = damage.what();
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
  const fs::path file = asked.folder / ScreenshotManifest::kFileName;
  const std::optional<std::string> text = readRegularFile(file, kLargestManifest);
  if (!text)
    throw HostError("no " + file.filename().string() + " in " + asked.folder.string() +
                    ": record the set there first");
  ScreenshotManifest manifest = manifestFromJSON(*text);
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
    if (!drawn.contains(picture.file)) {
      VerifiedPicture gone;
      gone.file = picture.file;
      gone.settings = picture.settings;
      gone.outcome = VerifyOutcome::gone;
      pictures.push_back(std::move(gone));
    }
  std::ranges::sort(pictures, {}, &VerifiedPicture::file);
}

}  // namespace

bool verify(const Invocation& invocation, const VerifyOptions& asked) {
  const ScreenshotManifest manifest = manifestToVerify(asked);
  std::set<std::string> recorded;
  for (const auto& picture : manifest.pictures) recorded.insert(picture.file);
  const fs::path differences = differencesFolder(asked.folder);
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
  listWritten(differences, pictures);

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
