/*
 * Runs the check command along one of two paths that meet in a Reported value. Without --merge,
 * requestOf gathers hosts, matrix and texts, runCheck draws and judges, and the sightings are
 * grouped into findings; with it, the shards' JSON reports are read, merged and grouped the same
 * way. writeReports then writes what the options ask for, and the exit status comes from the
 * findings and --fail-on. Pictures are drawn only on the first path, while the check's outcome is
 * still alive.
 */
#include "host/commands/CheckCommand.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/check/CheckJUnit.h"
#include "host/check/CheckPage.h"
#include "host/check/CheckRun.h"
#include "host/check/CheckTable.h"
#include "host/check/HardTexts.h"
#include "host/check/ReportJSON.h"
#include "host/extension/ExtensionPool.h"
#include "host/output/Say.h"
#include "host/plan/PictureDrawing.h"
#include "host/support/FileTarget.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using check::CheckReport;
using check::Finding;
using check::Severity;

// A check repeats itself: the same picks and the same clock on every run and every shard.
constexpr std::uint64_t kCheckSeed = 1;
// Goes through baseOf into the settings and from there into the report, so changing it changes
// what every run without a given clock draws.
constexpr const char* kCheckClock = "2026-06-15T09:00:00Z";

// Reads "2/4" as {1, 4}: the option counts from 1, PlanShard from 0. Without the option the
// default PlanShard is used.
PlanShard shardOf(const std::optional<std::string>& given) {
  if (!given) return {};
  const std::string& text = *given;
  const std::size_t slash = text.find('/');
  std::size_t index = 0, count = 0;
  const char* end = text.data() + text.size();
  // Each number must end exactly at the slash or at the end of the text, so "2x/4" is refused. An
  // empty or overflowing number leaves its variable at 0, which the next test refuses.
  const bool read =
      slash != std::string::npos &&
      std::from_chars(text.data(), text.data() + slash, index).ptr == text.data() + slash &&
      std::from_chars(text.data() + slash + 1, end, count).ptr == end;
  if (!read || count == 0 || index == 0 || index > count)
    throw UsageError("--shard: I/N, the I-th of N shards from 1/N to N/N, not \"" + text + "\"");
  return {index - 1, count};
}

// An empty file throws as well, since streaming a buffer that yields no characters sets the
// stream's fail bit.
std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  if (!in || !(bytes << in.rdbuf()) || in.bad()) throw HostError("cannot read " + file.string());
  return bytes.str();
}

// The settings every picture starts from: the suite read only, a fixed seed and clock unless
// given.
PhoneSettings baseOf(PhoneSettings settings) {
  settings.readOnly = true;
  if (!settings.seed) settings.seed = kCheckSeed;
  if (!settings.now) settings.now = foundation::Date::fromISO8601(kCheckClock);
  return settings;
}

// The preview build's host when it declares previews; none when it declares none.
std::optional<HostOptions> previewsOf(const HostContext& context, const PhoneSettings& base) {
  const HostOptions host = context.previewBuild().host;
  std::error_code error;
  // With the error code, a path that cannot be looked up counts as no preview build instead of
  // throwing.
  if (!fs::exists(extensionExecutable(host.extensionDirectory), error)) return std::nullopt;
  ExtensionPool pool(host);
  // Asked before finish, while the pool is still in use; only the yes or no is kept, and the
  // caller gets the host options rather than this pool.
  const bool declares = !pool.previews(base).empty();
  pool.finish();
  return declares ? std::optional(host) : std::nullopt;
}

std::vector<std::string> localizationsOf(const HostOptions& host, const PhoneSettings& base) {
  ExtensionPool pool(host);
  const std::vector<WidgetInfo> widgets = pool.widgets(base);
  pool.finish();
  // The first widget's localizations stand for the whole extension. Without widgets the list is
  // empty.
  return widgets.empty() ? std::vector<std::string>{} : widgets.front().localizations;
}

// The report's findings, and the files of their worst pictures when a page is written.
struct Reported {
  CheckReport report;
  std::vector<Finding> findings;
  std::vector<std::optional<std::string>> pictures;
};

// Each finding's worst picture, drawn again into the page's folder.
std::vector<std::optional<std::string>> writePictures(const check::CheckOutcome& outcome,
                                                      const std::vector<Finding>& findings,
                                                      const fs::path& folder) {
  // Runs parallel to findings, index for index, which is how the report writers match a file to
  // its finding; a finding without a picture therefore still takes an empty place.
  std::vector<std::optional<std::string>> files;
  for (std::size_t index = 0; index < findings.size(); ++index) {
    const auto picture = outcome.picture(findings[index].worstSighting());
    if (!picture) {
      files.emplace_back();
      continue;
    }
    // Numbered from 1 by the finding's place, so one without a picture leaves a gap: finding-1.png
    // may be followed by finding-3.png.
    const std::string file = "finding-" + std::to_string(index + 1) + ".png";
    writePicture(*picture, folder / file);
    files.emplace_back(file);
  }
  return files;
}

check::CheckRequest requestOf(const HostContext& context, const CheckCommand& command) {
  const Invocation& invocation = context.invocation;
  // The members are given by position, so this list must follow their order in CheckRequest. The
  // previews, matrix and texts are filled in below, because finding them needs request.base.
  check::CheckRequest request{invocation.host,
                              baseOf(invocation.settings),
                              std::nullopt,
                              {},
                              {},
                              shardOf(command.shard),
                              0,
                              command.html.has_value()};
  request.previews = previewsOf(context, request.base);
  request.matrix = check::fullMatrix(localizationsOf(request.host, request.base));
  if (command.only) check::narrow(request.matrix, *command.only);
  // The order is the suite's texts, the built-in ones, then those of --data.
  request.texts = check::suiteTexts(invocation.host.groupsDirectory);
  for (auto& text : check::builtInTexts()) request.texts.push_back(std::move(text));
  if (command.data)
    for (auto& text : check::dataTexts(*command.data)) request.texts.push_back(std::move(text));
  // Runs once the texts are complete, so that each has its name on the matrix's text axis, in the
  // same order.
  for (const auto& text : request.texts) request.matrix.texts.push_back(text.name);
  return request;
}

Reported checked(const HostContext& context, const CheckCommand& command) {
  const check::CheckRequest request = requestOf(context, command);
  check::CheckOutcome outcome = check::runCheck(request);
  // Takes the coverage and sightings out of outcome by moving them; after this, outcome serves
  // only to draw pictures.
  Reported reported{
      {request.matrix, request.base.seed, request.base.now, request.shard,
       std::move(outcome.coverage), outcome.drawn, outcome.checked, std::move(outcome.sightings)},
      {},
      {}};
  // The findings hold every sighting; the report needs them no more.
  reported.findings = check::groupFindings(std::move(reported.report.sightings),
                                           reported.report.matrix, reported.report.coverage);
  if (command.html) {
    makeFolder(*command.html);
    // Must come after the grouping, which decides the findings and their order, and after the
    // folder is made. Each picture is found through the finding's own worst sighting.
    reported.pictures = writePictures(outcome, reported.findings, *command.html);
  }
  return reported;
}

// Findings are grouped anew from the joined sightings, so one seen in several shards can come out
// as one. The pictures stay empty: a sighting read back from a report has no drawing to repeat.
Reported mergedReports(const std::vector<std::string>& files) {
  if (files.empty()) throw UsageError("--merge: name the shards' JSON reports");
  std::vector<CheckReport> shards;
  for (const std::string& file : files) {
    try {
      shards.push_back(check::reportFromJSON(fileText(file)));
    } catch (const HostError& error) {
      // Puts the file's name in front, since the error from reading the JSON does not know which
      // of the files it came from.
      throw HostError(file + ": " + error.what());
    }
  }
  Reported reported{check::merged(shards), {}, {}};
  reported.findings = check::groupFindings(std::move(reported.report.sightings),
                                           reported.report.matrix, reported.report.coverage);
  return reported;
}

// The page and the JUnit file are written first and do not exclude each other or the output on
// stdout. There, --json replaces the table.
void writeReports(const Reported& reported, const CheckCommand& command, Severity failOn) {
  if (command.html)
    writeTextFile(
        fs::path(*command.html) / "index.html",
        check::checkPageHTML(reported.report, reported.findings, reported.pictures, failOn));
  if (command.junit) {
    try {
      writeFileSafely(*command.junit,
                      check::checkJUnit(reported.report, reported.findings, failOn));
    } catch (const FileError& error) {
      // Rethrown as a HostError, the kind of error the rest of this command raises for files.
      throw HostError(error.what());
    }
  }
  if (command.json) {
    const std::string json =
        check::reportJSON(reported.report, reported.findings, failOn, reported.pictures) + "\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fflush(stdout);
    // Returns before the table, so that the command adds no table lines to the JSON on stdout.
    return;
  }
  for (const std::string& line : check::findingsTable(reported.report, reported.findings, failOn))
    say(line);
}

}  // namespace

void CheckCommand::declare(cli::Options& options) {
  options.flag("--json", json, "Print the report as JSON, every finding with every setting");
  cli::Option page =
      options.text("--html", html, "Write a page of each finding's worst picture into DIR");
  page.typeName("DIR");
  options.text("--junit", junit, "Write a JUnit XML report, a case per widget, family and rule")
      .typeName("FILE");
  cli::Option slice = options.text(
      "--shard", shard, "Check the I-th of N stable slices of the matrix, from 1/N to N/N");
  slice.typeName("I/N");
  options.choice("--fail-on", failOn, cli::Choices::of<Severity>(), "LEVEL",
                 "The least severe finding that fails the check");
  cli::Option texts = options.text(
      "--data", data, "Check with the techniques of FILE too, a list as the main app stores it");
  texts.typeName("FILE");
  cli::Option narrowed = options.text(
      "--only", only,
      "Check only these values of the axes named: \"textSize=large,accessibility5 locale=ar\"");
  narrowed.typeName("AXES");
  cli::Option joined =
      options.flag("--merge", merge, "Join the JSON reports of one check's shards into one");
  cli::Option files = options.positionals("FILE", reports, "The shards' JSON reports to merge");
  // A merge draws nothing, so the options that steer the drawing or need pictures are excluded.
  // --json, --junit and --fail-on work on a finished report and stay allowed.
  joined.excludes(page).excludes(slice).excludes(texts).excludes(narrowed);
  // Files demand --merge here; the reverse case, --merge with no files, is refused in
  // mergedReports.
  files.needs(joined);
}

cli::ExitStatus CheckCommand::run(HostContext& context) const {
  // The dereference needs failOn to be a name in kSeverityNames. The default "error" is one, and
  // declare offers the option as a choice of Severity.
  const Severity level = *names::parse<Severity>(failOn);
  // A merge takes its data from the report files alone, not from the suite.
  if (merge) context.readsSuite = false;
  const Reported reported = merge ? mergedReports(reports) : checked(context, *this);
  writeReports(reported, *this, level);
  // Decided after the reports are written, so a failing check still leaves its page, JUnit file
  // and output behind.
  return check::anyReaches(reported.findings, level) ? cli::ExitStatus::failure
                                                     : cli::ExitStatus::success;
}

}  // namespace host
