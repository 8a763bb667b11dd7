/*
 * Plays a widget's reloads through virtual time and reports what each one would show, as text
 * lines while it runs or as one JSON object at the end. SimulateCommand turns the options into
 * SimulateOptions; simulate checks them, finds the widget and has simulateReloads hand each reload
 * to a Simulation. That object prints, draws a PNG of each entry if a folder was given, and keeps
 * the timelines until finish, which has to come last because the JSON form is written only there.
 * A part of the span past the calendar's end is reported separately.
 */
#include "host/commands/SimulateCommand.h"

#include <chrono>
#include <limits>

#include "host/extension/ExtensionPool.h"
#include "host/output/DrawingReport.h"
#include "host/output/PrintedLines.h"
#include "host/output/Progress.h"
#include "host/output/Say.h"
#include "host/plan/EntryWarnings.h"
#include "host/plan/PictureDrawing.h"
#include "host/plan/ReloadSimulation.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/JSONWriter.h"
#include "platform/ui/NodeQueries.h"
#include "terminal/Joined.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// What one entry shows, read from its view. `file`, `warnings` and `notes` stay empty unless a
// folder was asked for, since only drawing fills them.
struct SimulatedEntry {
  foundation::Date date;
  std::vector<std::string> images, texts;
  std::optional<std::string> url;
  std::optional<fs::path> file;
  // What drawing it into `file` found, all of it and what its line adds.
  std::vector<std::string> warnings, notes;
};

struct SimulatedTimeline {
  foundation::Date asked;
  std::vector<SimulatedEntry> entries;
  std::optional<foundation::Date> reloadAfter;
  std::vector<std::string> standardOutput;
};

// Words a deferral with the limit that caused it, so an interval of 5 gives "less than 5 minutes
// after the last reload". `none` gives an empty text, which take avoids by asking only about real
// deferrals.
std::string deferralReason(Deferral deferral, const PacingRules& rules) {
  switch (deferral) {
    case Deferral::minimumInterval:
      return "less than " + std::to_string(rules.minimumInterval.count()) +
             " minutes after the last reload";
    case Deferral::dailyBudget:
      return "the budget of " + std::to_string(rules.dailyBudget) + " reloads in 24 hours is spent";
    case Deferral::none:
      break;
  }
  return "";
}

// Keeps the keys the same for each entry: a missing url or file becomes null instead of being left
// out. The notes are not written, as they belong to the text line.
void writeEntry(foundation::JSONWriter& json, const SimulatedEntry& entry) {
  json.beginObject();
  json.key("date");
  json.string(entry.date.iso8601());
  json.key("images");
  writeTextArray(json, entry.images);
  json.key("texts");
  writeTextArray(json, entry.texts);
  json.key("url");
  entry.url ? json.string(*entry.url) : json.null();
  json.key("file");
  entry.file ? json.string(entry.file->string()) : json.null();
  json.key("warnings");
  writeTextArray(json, entry.warnings);
  json.endObject();
}

void writeTimeline(foundation::JSONWriter& json, const SimulatedTimeline& timeline) {
  json.beginObject();
  json.key("date");
  json.string(timeline.asked.iso8601());
  json.key("entries");
  json.beginArray();
  for (const auto& entry : timeline.entries) writeEntry(json, entry);
  json.endArray();
  json.key("reloadAfter");
  timeline.reloadAfter ? json.string(timeline.reloadAfter->iso8601()) : json.null();
  json.key("stdout");
  writePrintedLines(json, timeline.standardOutput);
  json.endObject();
}

// The end of a span that falls past the calendar, which no reload reaches.
struct CalendarCut {
  foundation::Date end;  // the calendar's last instant
  std::int64_t seconds = 0;
};

// Measures how much of the span lies beyond the calendar, or gives nothing when it fits. One tick
// is added to the latest instant because the span's end is exclusive: a span ending one tick after
// the last instant still cuts nothing.
std::optional<CalendarCut> calendarCut(foundation::Date start, int hours) {
  using foundation::Calendar;
  const auto asked = start.instant() + std::chrono::hours(hours);
  const auto past = asked - (Calendar::latest().instant() + foundation::Date::Duration(1));
  if (past <= past.zero()) return std::nullopt;
  // Rounded up, so a cut of half a second counts as 1 and the number is never 0, for which
  // spanText would have no words.
  return CalendarCut{Calendar::latest(), std::chrono::ceil<std::chrono::seconds>(past).count()};
}

// "99996 h", "59 min 59 s".
std::string spanText(std::int64_t seconds) {
  // 3661 splits into 1 h, 1 min and 1 s, while 7205 gives "2 h 5 s" because zero parts are
  // dropped. Hours are the largest unit and do not roll over into days.
  const std::pair<std::int64_t, const char*> parts[] = {
      {seconds / 3600, "h"}, {seconds % 3600 / 60, "min"}, {seconds % 60, "s"}};
  std::string text;
  for (const auto& [count, unit] : parts)
    if (count > 0) text += (text.empty() ? "" : " ") + std::to_string(count) + " " + unit;
  return text;
}

std::string cutText(const CalendarCut& cut, int hours) {
  return "not simulated: the last " + spanText(cut.seconds) + " of the " + std::to_string(hours) +
         " hours, which fall past the calendar's end at " + cut.end.iso8601();
}

void writeCut(foundation::JSONWriter& json, const std::optional<CalendarCut>& cut) {
  if (!cut) return json.null();
  json.beginObject();
  json.key("seconds");
  json.number(cut->seconds);
  json.key("after");
  json.string(cut->end.iso8601());
  json.key("reason");
  json.string("the calendar ends");
  json.endObject();
}

void writeSimulation(const PhoneSettings& settings, const SimulateOptions& asked,
                     const foundation::Date& start, const std::vector<SimulatedTimeline>& timelines,
                     const std::optional<CalendarCut>& cut) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "simulate");
  json.key("kind");
  json.string(settings.kind);
  json.key("family");
  json.string(widgetkit::name(settings.family));
  json.key("start");
  json.string(start.iso8601());
  json.key("hours");
  json.number(std::int64_t(asked.hours));
  json.key("timelines");
  json.beginArray();
  for (const auto& timeline : timelines) writeTimeline(json, timeline);
  json.endArray();
  json.key("notSimulated");
  writeCut(json, cut);
  json.endObject();
  printReport(json);
}

// Runs before anything is started or written. Simulation depends on it too, as a negative number
// of hours would wrap to a huge total when cast to std::size_t.
void checkOptions(const SimulateOptions& asked) {
  if (asked.hours < 0) throw UsageError("--hours: a number of hours from 0 on");
  if (asked.pacing.minimumInterval < std::chrono::minutes(1))
    throw UsageError("--min-interval: a number of minutes from 1 on");
  if (asked.pacing.dailyBudget < 1) throw UsageError("--budget: a number of reloads from 1 on");
}

// The span as it goes: each timeline's lines (with the progress beneath them), its entries
// drawn, and what the JSON form reports at the end.
class Simulation {
 public:
  Simulation(const Invocation& invocation, const WidgetInfo& widget, const SimulateOptions& asked,
             foundation::Date start)
      : invocation_(invocation),
        widget_(widget),
        asked_(asked),
        start_(start),
        progress_("simulate", std::size_t(asked.hours), "hours") {}

  bool take(const SimulatedReload& reload) {
    // Set first, since tell measures the progress from it.
    now_ = reload.at;
    const EntriesResponse& response = reload.response;
    SimulatedTimeline timeline{reload.at, {}, response.reloadAfter, response.standardOutput};
    printWarnings(warningsFor(response.entries, invocation_.settings.os));
    if (text()) {
      for (const auto& line : response.standardOutput) tell("  extension printed: " + line);
      if (response.entries.empty()) tell(reload.at.iso8601() + "  no entries");
    }
    for (const auto& entry : response.entries) timeline.entries.push_back(drawn(entry));
    timelines_.push_back(std::move(timeline));
    // Names both the date the widget asked for and the one it gets. Reading reloadAfter without a
    // test relies on a reload being deferred only when the widget had named a date.
    if (reload.next && reload.next->deferral != Deferral::none && text())
      tell(response.reloadAfter->iso8601() + "  reload deferred to " + reload.next->date.iso8601() +
           ": " + deferralReason(reload.next->deferral, asked_.pacing));
    return true;
  }

  void finish(const std::map<std::string, int>& reloadsPerDay) {
    progress_.clear();
    const std::optional<CalendarCut> cut = calendarCut(start_, asked_.hours);
    if (!text()) return writeSimulation(invocation_.settings, asked_, start_, timelines_, cut);
    for (const auto& [day, reloads] : reloadsPerDay)
      say("reloads " + day + ": " + std::to_string(reloads) + " of " +
          std::to_string(asked_.pacing.dailyBudget));
    if (cut) say(cutText(*cut, asked_.hours));
  }

 private:
  bool text() const { return !invocation_.json(); }

  // The simulated hours gone by, on the progress line that each printed line moves below.
  void tell(const std::string& line) {
    // The progress line is taken away first and drawn again afterwards, so the text does not land
    // in it. Hours are truncated: 90 minutes into the span count as 1.
    progress_.clear();
    say(line);
    progress_.update(std::size_t(
        std::chrono::duration_cast<std::chrono::hours>(now_.instant() - start_.instant()).count()));
  }

  // Reads the entry's images, texts and link from its view, and with a folder also draws it. The
  // line is printed after drawing, because it names the file and carries the notes drawing gave.
  SimulatedEntry drawn(const Entry& entry) {
    SimulatedEntry drawn{entry.date,
                         ui::imagesInDrawingOrder(entry.view),
                         ui::textsInDrawingOrder(entry.view),
                         ui::widgetURL(entry.view),
                         std::nullopt,
                         {},
                         {}};
    if (asked_.out) {
      // The counter starts at 1 and runs on over all timelines, so two entries get different names
      // even when they share a date.
      drawn.file =
          *asked_.out / (std::to_string(++pictures_) + "-" + fileNamePart(widget_.kind) + ".png");
      // A copy, so the fixed full color and white tint apply to this picture and leave the
      // invocation's settings as they are.
      PhoneSettings settings = invocation_.settings;
      settings.mode = RenderMode::fullColor;
      settings.tint = kWhite;
      const render::RenderResult result =
          drawPNG(renderRequestFor(invocation_.host, widget_, settings, entry.view), *drawn.file,
                  LinkPolicy::replace);
      drawn.warnings = drawingWarnings(result);
      drawn.notes = pictureNotes(result);
    }
    if (text()) tell(lineOf(drawn));
    return drawn;
  }

  static std::string lineOf(const SimulatedEntry& drawn) {
    std::string line = drawn.date.iso8601() + "  images: " + terminal::joined(drawn.images, ", ") +
                       "  texts: " + terminal::joined(drawn.texts, " | ") +
                       "  url: " + drawn.url.value_or("none");
    if (drawn.file) line += "  -> " + drawn.file->string();
    for (const auto& note : drawn.notes) line += "; " + note;
    return line;
  }

  const Invocation& invocation_;
  const WidgetInfo& widget_;
  const SimulateOptions& asked_;
  foundation::Date start_;
  // Starts from start_, which must stay declared above it, because members are initialized in the
  // order of declaration.
  foundation::Date now_ = start_;
  Progress progress_;
  std::vector<SimulatedTimeline> timelines_;
  int pictures_ = 0;
};

}  // namespace

void simulate(const Invocation& invocation, const SimulateOptions& asked) {
  checkOptions(asked);
  ExtensionPool pool(invocation.host);
  const PhoneSettings& settings = invocation.settings;
  const WidgetInfo widget = requireWidget(pool.widgets(settings), settings.kind, settings.family);
  if (asked.out) makeFolder(*asked.out);
  // Read once, so the simulation, the progress and the reported start share one clock even when
  // the settings name no time.
  const foundation::Date start = settings.now.value_or(foundation::Date());
  PhoneSettings from = settings;
  from.now = start;
  Simulation simulation(invocation, widget, asked, start);
  const auto reloadsPerDay =
      simulateReloads(pool, from, asked.hours, asked.pacing,
                      [&](const SimulatedReload& reload) { return simulation.take(reload); });
  pool.finish();
  simulation.finish(reloadsPerDay);
}

void SimulateCommand::declare(cli::Options& options) {
  // The parser is given the full int range so that a value such as -1 reaches checkOptions, which
  // refuses it in the command's own words.
  constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  settings.declare(options, {"kind", "family"});
  settings.option("kind").required();
  options.number("--hours", hours, kLeast, kMost, "How many hours to simulate").required();
  options.text("--out", out, "A folder for a PNG of every entry");
  output.declare(options);
  options.number("--min-interval", minimumInterval, kLeast, kMost,
                 "The fewest minutes between two reloads (default 5)");
  options.number("--budget", dailyBudget, kLeast, kMost,
                 "The most reloads in 24 hours (default 70)");
}

cli::ExitStatus SimulateCommand::run(HostContext& context) const {
  Invocation invocation = context.invocation;
  settings.applyTo(invocation.settings);
  invocation.form = output.form();
  SimulateOptions simulation{hours, out ? std::optional<fs::path>(*out) : std::nullopt,
                             PacingRules{std::chrono::minutes(minimumInterval), dailyBudget}};
  simulate(invocation, simulation);
  return cli::ExitStatus::success;
}

}  // namespace host
