/*
 * Draws a recorded set of pictures again, compares each with its recorded PNG and reports the
 * outcome as a page, on the console and, if asked, as JUnit XML. VerifyCommand::run builds the
 * options and verify does the work in a fixed order: check the manifest, clear the last run's
 * pictures, draw and compare, list what was written, accept, then report. A VerifiedPicture
 * carries each file's result through these steps. Accepting reads the pictures that comparing
 * wrote under differences/, and the reports read the accepted marks, so these steps can't change
 * places.
 */
#include "host/commands/VerifyCommand.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "host/commands/PictureStatus.h"
#include "host/commands/ScreenshotSet.h"
#include "host/output/DrawingReport.h"
#include "host/output/JUnitReport.h"
#include "host/output/Say.h"
#include "host/output/ShellWords.h"
#include "host/output/VerifyReport.h"
#include "host/plan/PictureDrawing.h"
#include "host/render/Drawing.h"
#include "host/support/FileTarget.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "host/support/HostFolder.h"
#include "host/support/RegularFile.h"
#include "host/support/TextFile.h"
#include "terminal/Excerpt.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDifferences = "differences";
constexpr const char* kReport = "index.html";
// Under differences/: the names of the files the last verify wrote there, one a line.
constexpr const char* kWrittenList = ".written";
// More than any list of written files or any picture drawn now is.
constexpr std::size_t kLargestOwnFile = std::size_t(1) << 30;

// differences/ as a folder of verify's own. A link there, or anything but a folder, is refused:
// what verify writes and clears would land in a folder that is not the set's.
fs::path differencesFolder(const fs::path& set) {
  fs::path folder = set / kDifferences;
  std::error_code error;
  // symlink_status looks at the link itself, where status would report the folder behind it. With
  // an error code a missing path raises no exception and falls through to makeFolder.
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

// The two endings match the names that verified gives its pictures, so a line in the list that
// names something else deletes nothing.
bool isWrittenName(std::string_view name) {
  return isPlainFileName(name) && (name.ends_with("-actual.png") || name.ends_with("-diff.png"));
}

// Removes what the last verify wrote under differences/, as its list names it, and nothing else:
// any other file there is the user's.
void clearDifferences(const fs::path& folder) {
  const std::optional<std::string> list = readRegularFile(folder / kWrittenList, kLargestOwnFile);
  // Without a list nothing is known to be verify's own, as on the first run.
  if (!list) return;
  std::error_code error;
  for (std::size_t start = 0; start < list->size();) {
    // A last line without a newline still counts: find gives npos, which min turns into the size.
    // For "a\nb" the names span 0 to 1 and 2 to 3, then start becomes 4 and the loop ends.
    const std::size_t end = std::min(list->find('\n', start), list->size());
    const std::string name = list->substr(start, end - start);
    if (isWrittenName(name)) fs::remove(folder / name, error);
    start = end + 1;
  }
}

// Replaces the list that the next run's clearDifferences reads. Only file names go in:
// differences/a-diff.png is stored as a-diff.png, since the reader joins each name to the folder.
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
  render::Comparison comparison = render::compare(*expected, drawn, tolerance);
  // The measures are kept even within the tolerance, where the outcome stays `same`, so the JSON
  // form can show a small difference that passed.
  result.differingPixels = comparison.differingPixels;
  result.largestDifference = comparison.largestDifference;
  if (comparison.within(tolerance)) return;
  result.outcome = VerifyOutcome::differs;
  diff = std::move(comparison.diff);
}

// A picture drawn now against its recorded one; what differs is written under differences/.
VerifiedPicture verified(const VerifyOptions& asked, const SetFiles& files, DrawnPicture drawn) {
  VerifiedPicture result;
  result.file = files.fileOf(drawn.settings);
  result.settings = drawn.settings;
  result.notices = cardNotices(drawn);
  result.warnings = std::move(drawn.warnings);
  std::optional<render::Picture> diff;
  // Refers into `drawn`, which this function owns to its end. If drawnOrThrow throws, no result is
  // returned and nothing is written for this picture.
  const render::Picture& picture = drawn.drawnOrThrow().picture;
  // A picture the manifest does not list is unrecorded, even if a file of that name lies in the
  // folder.
  if (!files.recorded(drawn.settings))
    result.outcome = VerifyOutcome::unrecorded;
  else
    compareWithRecorded(asked.folder, picture, asked.tolerance, result, diff);
  if (result.outcome == VerifyOutcome::same) return result;
  // Written for each outcome but `same`, so missing, damaged and unrecorded pictures can be
  // accepted too. The path is relative to the set's folder, and code that opens the file joins the
  // two.
  result.actual = std::string(kDifferences) + "/" + stem(result.file) + "-actual.png";
  writePicture(picture, asked.folder / *result.actual);
  if (diff) {
    result.diff = std::string(kDifferences) + "/" + stem(result.file) + "-diff.png";
    writePicture(*diff, asked.folder / *result.diff);
  }
  return result;
}

// Why a picture was not drawn, by file: its widget answered no entry.
using Undrawn = std::map<std::string, std::string>;

// The recorded pictures that were not drawn again, as gone, each saying why where it is known;
// all of them in the order of their files.
void addGone(const ScreenshotManifest& manifest, const Undrawn& undrawn,
             std::vector<VerifiedPicture>& pictures) {
  std::set<std::string> drawn;
  for (const auto& picture : pictures) drawn.insert(picture.file);
  // A recorded file without a result is gone. A reason in `undrawn` for a file the manifest lacks
  // is not looked up, so it adds no row.
  for (const auto& picture : manifest.pictures)
    if (!drawn.contains(picture.file)) {
      VerifiedPicture gone;
      gone.file = picture.file;
      gone.settings = picture.settings;
      gone.outcome = VerifyOutcome::gone;
      if (const auto why = undrawn.find(picture.file); why != undrawn.end())
        gone.notices.push_back(why->second);
      pictures.push_back(std::move(gone));
    }
  // Results can arrive in any order from drawing, so sorting keeps the reports alike from run to
  // run.
  std::ranges::sort(pictures, {}, &VerifiedPicture::file);
}

// The pictures `names` picks: every one that is not the same for "all". A UsageError for a name
// the set has no picture of, before anything changes.
std::vector<VerifiedPicture*> picked(const VerifyOptions& asked,
                                     std::vector<VerifiedPicture>& pictures) {
  std::vector<VerifiedPicture*> chosen;
  // Only a lone "all" picks by outcome: in "all,a.png" it is taken as the name of a file and
  // refused if the set has none.
  const bool all = asked.accept == std::vector<std::string>{"all"};
  // Walking the pictures rather than the names takes a picture once even when it is named twice,
  // and keeps the order of files. The pointers refer into `pictures`, which must not grow while
  // they are in use.
  for (auto& picture : pictures)
    if (all ? picture.outcome != VerifyOutcome::same
            : std::ranges::find(asked.accept, picture.file) != asked.accept.end())
      chosen.push_back(&picture);
  for (const auto& name : all ? std::vector<std::string>{} : asked.accept)
    if (std::ranges::find(pictures, name, &VerifiedPicture::file) == pictures.end())
      throw UsageError("--accept: the set in " + asked.folder.string() + " has no picture " +
                       terminal::quoted(name) + " (the report names each)");
  // Naming a picture that is the same is no error, but it has no actual picture to copy, so it
  // drops out here.
  std::erase_if(chosen, [](const VerifiedPicture* picture) {
    return picture->outcome == VerifyOutcome::same;
  });
  return chosen;
}

// Takes the chosen pictures as drawn now: each one's actual picture becomes the recorded one
// and its row the manifest's; a gone one leaves the set.
void accept(const VerifyOptions& asked, ScreenshotManifest& manifest,
            const std::vector<VerifiedPicture*>& chosen) {
  std::vector<RecordedPicture> drawn;
  std::vector<std::string> gone;
  // Gone pictures have no actual picture, so they go to changeSet as names to drop, apart from the
  // rows to write. The outcome stays as it was and only the mark changes, so the reports can show
  // both.
  for (VerifiedPicture* picture : chosen) {
    if (picture->outcome == VerifyOutcome::gone)
      gone.push_back(picture->file);
    else
      drawn.push_back({picture->file, picture->settings});
    picture->accepted = true;
  }
  changeSet(asked.folder, manifest, drawn, gone,
            [&](const RecordedPicture& row, const fs::path& to) {
              // Found without a test for the end: the rows come from `chosen`, and each picture
              // there that is not gone has an actual path.
              const auto actual = std::ranges::find(chosen, row.file, &VerifiedPicture::file);
              const fs::path from = asked.folder / *(*actual)->actual;
              // Copies the bytes of the PNG already on disk instead of encoding the picture again,
              // so the recorded file equals the one under differences/.
              const std::optional<std::string> bytes = readRegularFile(from, kLargestOwnFile);
              if (!bytes) throw HostError("cannot read " + from.string() + ": it is gone");
              try {
                writeFileSafely(to, *bytes, LinkPolicy::replace);
              } catch (const FileError& error) {
                throw HostError(error.what());
              }
            });
}

// The command line that accepts pictures of this set, before their names: the same program,
// bundle and suites.
std::string acceptCommand(const HostContext& context, const VerifyOptions& asked) {
  // Without a known folder the bare program name is used, which the shell looks up on its path.
  const fs::path folder = hostFolder();
  std::vector<std::string> words = {
      (folder.empty() ? fs::path("widgethost") : folder / "widgethost").string()};
  const HostOptions& host = context.invocation.host;
  if (context.extensionNamed) words.insert(words.end(), {"--extension", host.extensionDirectory});
  if (host.groupsDirectory) words.insert(words.end(), {"--groups", host.groupsDirectory->string()});
  words.insert(words.end(), {"verify", asked.folder.string(), "--accept"});
  return shellCommand(words);
}

// Makes one case for each picture; those that are the same or accepted have no failure and so
// pass. The others carry the paths and a ready command that accepts just that file.
void writeJUnit(const fs::path& file, const VerifyOptions& asked,
                const std::vector<VerifiedPicture>& pictures, const std::string& command) {
  JUnitSuite suite{"verify " + asked.folder.string(), {}};
  for (const auto& picture : pictures) {
    JUnitCase junitCase{picture.file, asked.folder.string(), std::nullopt, ""};
    if (picture.outcome != VerifyOutcome::same && !picture.accepted) {
      junitCase.failure = std::string(names::name(picture.outcome)) +
                          (picture.outcome == VerifyOutcome::damaged ? ": " + picture.damage : "");
      junitCase.details = "report: " + (asked.folder / kReport).string() + "\n";
      if (picture.actual)
        junitCase.details += "actual: " + (asked.folder / *picture.actual).string() + "\n";
      if (picture.diff)
        junitCase.details += "diff: " + (asked.folder / *picture.diff).string() + "\n";
      junitCase.details += "accept: " + command + " " + shellQuoted(picture.file) + "\n";
    }
    suite.cases.push_back(std::move(junitCase));
  }
  try {
    writeFileSafely(file, junitXML({suite}));
  } catch (const FileError& error) {
    throw HostError(error.what());
  }
}

void writeTolerance(foundation::JSONWriter& json, const render::Tolerance& tolerance) {
  json.key("tolerance");
  json.beginObject();
  json.key("perChannel");
  json.number(std::int64_t(tolerance.perChannel));
  json.key("differingPixels");
  json.number(tolerance.differingPixels);
  json.key("colorDistance");
  json.number(tolerance.colorDistance);
  json.key("differingArea");
  json.number(tolerance.differingArea);
  json.endObject();
}

void writePicture(foundation::JSONWriter& json, const VerifiedPicture& picture) {
  json.beginObject();
  json.key("file");
  json.string(picture.file);
  json.key("outcome");
  json.string(names::name(picture.outcome));
  json.key("accepted");
  json.boolean(picture.accepted);
  json.key("differingPixels");
  json.number(picture.differingPixels);
  json.key("largestDifference");
  json.number(std::int64_t(picture.largestDifference));
  json.key("actual");
  picture.actual ? json.string(*picture.actual) : json.null();
  json.key("diff");
  picture.diff ? json.string(*picture.diff) : json.null();
  json.key("notices");
  writeTextArray(json, picture.notices);
  writeWarningsAndSettings(json, picture.warnings, picture.settings);
  json.endObject();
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
  writeTolerance(json, asked.tolerance);
  json.key("counts");
  json.beginObject();
  // Goes through the table of outcomes rather than the pictures, so an outcome that did not occur
  // is listed with 0. Accepted pictures still count under the outcome they had.
  for (const auto& entry : kVerifyOutcomeNames) {
    json.key(entry.name);
    json.number(std::int64_t(std::ranges::count(pictures, entry.value, &VerifiedPicture::outcome)));
  }
  json.endObject();
  json.key("pictures");
  json.beginArray();
  for (const auto& picture : pictures) writePicture(json, picture);
  json.endArray();
  json.endObject();
  printReport(json);
}

// A line for each picture that is not the same, in the order of their files, then the count.
void printVerifyText(const VerifyOptions& asked, const std::vector<VerifiedPicture>& pictures) {
  std::size_t same = 0, accepted = 0;
  for (const auto& picture : pictures) {
    same += picture.outcome == VerifyOutcome::same;
    accepted += picture.accepted;
    if (picture.outcome != VerifyOutcome::same)
      say("verify: " + std::string(names::name(picture.outcome)) + " " + picture.file +
          (picture.accepted ? ", accepted" : ""));
  }
  // Cannot go below zero, because picked drops pictures that are the same and so none is counted
  // twice. Of 10 pictures with 7 the same and 2 accepted, 1 is left and the counts end with "1
  // not".
  const std::size_t rest = pictures.size() - same - accepted;
  say("verify: " + std::to_string(pictures.size()) + " pictures, " + std::to_string(same) +
      " the same" + (accepted ? ", " + std::to_string(accepted) + " accepted" : "") +
      (rest ? ", " + std::to_string(rest) + " not" : "") + "; report " +
      (asked.folder / kReport).string());
}

// Covers the two limits the parser takes as whole numbers. The color distance and the area are
// bounded by decimalOf in run.
void requireTolerance(const render::Tolerance& tolerance) {
  if (tolerance.perChannel < 0 || tolerance.perChannel > 255)
    throw UsageError("--tolerance: a difference per channel from 0 to 255");
  if (tolerance.differingPixels < 0)
    throw UsageError("--max-differing-pixels: a number of pixels from 0 on");
}

// The manifest of the set in the folder, as verify may draw it again.
ScreenshotManifest manifestToVerify(const HostContext& context, const VerifyOptions& asked) {
  // These checks come before verify makes or clears the differences folder, so a refused request
  // leaves the last run's pictures in place.
  requireTolerance(asked.tolerance);
  ScreenshotManifest manifest = manifestIn(asked.folder);
  if (asked.source && manifest.run.source != *asked.source)
    throw UsageError("the set in " + asked.folder.string() + " was recorded from the " +
                     std::string(names::name(manifest.run.source)) + ": verify it " +
                     (manifest.run.source == WidgetSource::previews ? "with" : "without") +
                     " --previews");
  refuseOtherSettings(manifest, context.invocation.settings, context.givenSettings, asked.folder);
  return manifest;
}

// Every picture of the set drawn now and compared, the gone ones among them, in the order of
// their files; the fonts that stood in go to `footnotes`.
std::vector<VerifiedPicture> verifiedSet(const Invocation& invocation, const VerifyOptions& asked,
                                         const ScreenshotManifest& manifest,
                                         std::set<std::string>& footnotes) {
  const SetFiles files(manifest);
  std::mutex mutex;
  std::vector<VerifiedPicture> pictures;
  Undrawn undrawn;
  drawSet(
      invocation.host, invocation.settings, manifest.run, "verify",
      [&](DrawnPicture drawn) -> std::optional<std::string> {
        const std::vector<std::string> fonts = fontNotices(drawn);
        VerifiedPicture result = verified(asked, files, std::move(drawn));
        // Locked only now, so comparing and writing files can run side by side. The mutex guards
        // `footnotes`, `pictures` and `undrawn`, which the two callbacks change.
        std::lock_guard lock(mutex);
        footnotes.insert(fonts.begin(), fonts.end());
        pictures.push_back(std::move(result));
        return std::nullopt;
      },
      [&](const PlannedAsk& ask, const EntriesResponse& response) {
        const std::string why = noEntry(ask, response);
        std::lock_guard lock(mutex);
        // emplace keeps the first reason if two asks cover the same file.
        for (const auto& settings : ask.pictures) undrawn.emplace(files.fileOf(settings), why);
      });
  // Has to wait until drawSet is done, since a picture without a result yet would be taken for
  // gone.
  addGone(manifest, undrawn, pictures);
  return pictures;
}

}  // namespace

bool verify(const HostContext& context, const VerifyOptions& asked) {
  ScreenshotManifest manifest = manifestToVerify(context, asked);
  Invocation invocation =
      manifest.run.source == WidgetSource::previews ? context.previewBuild() : context.invocation;
  const fs::path differences = differencesFolder(asked.folder);
  clearDifferences(differences);
  std::set<std::string> footnotes;
  std::vector<VerifiedPicture> pictures = verifiedSet(invocation, asked, manifest, footnotes);
  // Listed before accepting, so the next run can clear these files even if an unknown name makes
  // picked throw.
  listWritten(differences, pictures);
  if (!asked.accept.empty()) accept(asked, manifest, picked(asked, pictures));

  const VerifyReportPage page{
      asked.tolerance, acceptCommand(context, asked), {footnotes.begin(), footnotes.end()}};
  writeTextFile(asked.folder / kReport, verifyReportHTML(pictures, page));
  if (asked.junit) writeJUnit(*asked.junit, asked, pictures, page.acceptCommand);
  // A set without pictures passes, as all_of is true for an empty range.
  const bool passed = std::ranges::all_of(pictures, [](const VerifiedPicture& picture) {
    return picture.outcome == VerifyOutcome::same || picture.accepted;
  });
  if (asked.form == OutputForm::json)
    printVerifyJSON(asked, pictures, passed);
  else
    printVerifyText(asked, pictures);
  return passed;
}

namespace {

// A decimal from `least` to `most`; a UsageError naming the option for anything else.
double decimalOf(const std::string& text, const char* option, double least, double most) {
  // An empty text, as from an option left out, gives 0, the default the help states.
  if (text.empty()) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "0.5x" is caught by the end and not
  // by the error. The comparisons are negated because "nan" parses as a number yet compares false
  // with both bounds.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= least) ||
      !(value <= most))
    throw UsageError(std::string(option) + ": " + terminal::quoted(text) + " is no number from " +
                     std::to_string(int(least)) + " to " + std::to_string(int(most)));
  return value;
}

// "a,b,c" as its names.
std::vector<std::string> namesIn(const std::string& text) {
  std::vector<std::string> names;
  // A trailing comma yields an empty last name: "a," gives "a" and "", and picked then refuses the
  // empty one. An empty text gives no names, so verify accepts nothing.
  for (std::size_t start = 0; !text.empty() && start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

}  // namespace

void VerifyCommand::declare(cli::Options& options) {
  options.positional("DIR", folder, "The folder record wrote").required();
  // The full range is let through so that requireTolerance can refuse a value such as 300 with its
  // own message.
  options.number("--tolerance", tolerance, std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::max(),
                 "How far a channel of a pixel may part (0 to 255, default 0)");
  options.text("--color-distance", colorDistance,
               "How far a pixel's color may part as people see it, a CIEDE2000 distance "
               "(0 to 100; about 1 is the least the eye tells apart; default 0: not at all)");
  options.number("--max-differing-pixels", maxDifferingPixels,
                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                 "How many pixels may part further (default 0)");
  options.text("--max-differing-area", maxDifferingArea,
               "How much of a picture may part further, from 0 to 1 (0.01: a hundredth; "
               "default 0); a picture passes within this or --max-differing-pixels");
  options.text("--accept", accept,
               "Take these pictures as drawn now, by their files separated by commas, or all: "
               "each replaces the recorded one and its manifest row");
  options.text("--junit", junit, "Write a JUnit XML report to FILE, a case for each picture")
      .typeName("FILE");
  options.flag("--previews", previews,
               "Refuse the set unless it is of the previews declared in code (the manifest says "
               "which it is)");
  output.declare(options);
}

cli::ExitStatus VerifyCommand::run(HostContext& context) const {
  VerifyOptions asked;
  asked.folder = folder;
  // Filled by position, so the order must follow the fields of Tolerance: channel difference,
  // pixel count, color distance, area.
  asked.tolerance = {tolerance, maxDifferingPixels,
                     decimalOf(colorDistance, "--color-distance", 0, 100),
                     decimalOf(maxDifferingArea, "--max-differing-area", 0, 1)};
  if (previews) asked.source = WidgetSource::previews;
  asked.accept = namesIn(accept);
  if (junit) asked.junit = *junit;
  asked.form = output.form();
  return verify(context, asked) ? cli::ExitStatus::success : cli::ExitStatus::failure;
}

}  // namespace host
