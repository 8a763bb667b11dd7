/*
 * Writes a check report with its findings as one JSON object, and reads such an object back into a
 * CheckReport. Both directions share the member names, the two lists of setting names and the
 * format number, so a change to one side needs the same change to the other. Reading keeps the
 * sightings but not what was derived from them, such as where, count, worst and passed;
 * groupFindings can derive the findings again. Content that does not fit ends in notAReport, which
 * throws HostError.
 */
#include "host/check/ReportJSON.h"

#include <simdjson.h>

#include <algorithm>

#include "host/check/RuleTable.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "platform/foundation/JSONWriter.h"

namespace host::check {
namespace {

using foundation::JSONWriter;

// A sighting's settings by the names of their rows, a picture's all of them, an answer's those
// it was asked with.
constexpr std::array<std::string_view, 8> kPictureSettings = {
    "os", "mode", "tint", "device", "locale", "appearance", "textSize", "request"};
constexpr std::array<std::string_view, 3> kAnswerSettings = {"os", "locale", "request"};

void writeTexts(JSONWriter& json, const std::vector<std::string>& texts) {
  json.beginArray();
  for (const std::string& text : texts) json.string(text);
  json.endArray();
}

void writeMatrix(JSONWriter& json, const CheckReport& report) {
  json.key("matrix");
  json.beginObject();
  for (std::string_view axis : matrixAxes()) {
    json.key(axis);
    writeTexts(json, axisValues(report.matrix, axis));
  }
  json.key("texts");
  writeTexts(json, report.matrix.texts);
  // writeSetting takes whole settings, so the report's seed and time travel in a scratch object;
  // readMatrix does the same in reverse.
  PhoneSettings base;
  base.seed = report.seed;
  base.now = report.now;
  for (std::string_view name : {"seed", "now"}) {
    json.key(name);
    writeSetting(json, base, name);
  }
  json.endObject();
}

// Takes the coverage by value, so sorting it leaves the report as it was; the sort makes the
// output independent of the order in which widgets were covered.
void writeCoverage(JSONWriter& json, std::vector<WidgetCoverage> coverage) {
  std::ranges::sort(coverage, {},
                    [](const WidgetCoverage& c) { return std::tie(c.kind, c.family); });
  json.key("widgets");
  json.beginArray();
  for (const WidgetCoverage& widget : coverage) {
    json.beginObject();
    json.key("kind");
    json.string(widget.kind);
    json.key("family");
    json.string(widgetkit::name(widget.family));
    json.key("requests");
    json.beginArray();
    for (EntryRequest request : widget.requests) json.string(name(request));
    json.endArray();
    json.key("entries");
    json.number(std::int64_t(widget.entries));
    json.key("texts");
    writeTexts(json, widget.texts);
    json.endObject();
  }
  json.endArray();
}

void writeSighting(JSONWriter& json, const Sighting& sighting) {
  json.beginObject();
  json.key("seen");
  json.string(sighting.picture ? "picture" : "answer");
  // The two arrays differ in length and so in type; as spans they can be the two branches of one
  // conditional.
  for (std::string_view name : sighting.picture
                                   ? std::span<const std::string_view>(kPictureSettings)
                                   : std::span<const std::string_view>(kAnswerSettings)) {
    json.key(name);
    writeSetting(json, sighting.settings, name);
  }
  if (sighting.picture) {
    json.key("entry");
    // Written from 0 as stored, unlike the range texts, which count from 1.
    json.number(std::int64_t(sighting.entry));
  }
  json.key("text");
  json.string(sighting.text);
  json.key("detail");
  json.string(sighting.observation.detail);
  json.key("badness");
  json.number(sighting.observation.badness);
  json.endObject();
}

void writeFinding(JSONWriter& json, const Finding& finding,
                  const std::optional<std::string>& picture) {
  json.beginObject();
  json.key("rule");
  json.string(finding.rule->id);
  json.key("severity");
  json.string(names::name(finding.rule->severity));
  json.key("title");
  json.string(finding.rule->title);
  json.key("kind");
  json.string(finding.kind);
  json.key("family");
  json.string(widgetkit::name(finding.family));
  json.key("where");
  json.string(finding.where);
  json.key("count");
  json.number(std::int64_t(finding.sightings.size()));
  json.key("worst");
  // Repeats a full sighting from the list below. The finding needs at least one, since
  // worstSighting looks it up with a checked index.
  writeSighting(json, finding.worstSighting());
  json.key("picture");
  // The key is written even without a picture, with null as its value.
  picture ? json.string(*picture) : json.null();
  json.key("sightings");
  json.beginArray();
  for (const Sighting& sighting : finding.sightings) writeSighting(json, sighting);
  json.endArray();
  json.endObject();
}

}  // namespace

std::string reportJSON(const CheckReport& report, const std::vector<Finding>& findings,
                       Severity failOn, const std::vector<std::optional<std::string>>& pictures) {
  JSONWriter json;
  json.beginObject();
  json.key("format");
  json.number(std::int64_t(kCheckReportFormat));
  json.key("command");
  json.string("check");
  json.key("shard");
  json.beginObject();
  json.key("index");
  json.number(std::int64_t(report.shard.index));
  json.key("count");
  json.number(std::int64_t(report.shard.count));
  json.endObject();
  json.key("failOn");
  json.string(names::name(failOn));
  json.key("passed");
  // Findings below `failOn` do not fail the check: with only warnings and `failOn` at error, this
  // writes true.
  json.boolean(!anyReaches(findings, failOn));
  json.key("pictures");
  json.beginObject();
  json.key("drawn");
  json.number(std::int64_t(report.drawn));
  json.key("checked");
  json.number(std::int64_t(report.checked));
  json.endObject();
  writeMatrix(json, report);
  writeCoverage(json, report.coverage);
  json.key("findings");
  json.beginArray();
  // `pictures` runs parallel to `findings` by index; if it is shorter, the remaining findings get
  // null.
  for (std::size_t index = 0; index < findings.size(); ++index)
    writeFinding(json, findings[index], index < pictures.size() ? pictures[index] : std::nullopt);
  json.endArray();
  json.endObject();
  return std::move(json).text();
}

}  // namespace host::check

namespace host::check {
namespace {

using simdjson::dom::element;

[[noreturn]] void notAReport(const std::string& what) {
  throw HostError("not a report of widgethost check: " + what);
}

// simdjson's get returns an error code that is nonzero on failure, so a true condition here and in
// the readers below means the read failed. An `object` that is no JSON object ends here too.
element memberOf(element object, std::string_view key) {
  element member;
  if (object[key].get(member)) notAReport("no \"" + std::string(key) + "\"");
  return member;
}

std::string textOf(element object, std::string_view key) {
  std::string_view text;
  if (memberOf(object, key).get_string().get(text))
    notAReport("\"" + std::string(key) + "\" is no text");
  // The view points into the parser's document, so the text is copied to outlive it.
  return std::string(text);
}

// Reading as unsigned refuses negative numbers and fractions.
std::size_t countOf(element object, std::string_view key) {
  std::uint64_t count = 0;
  if (memberOf(object, key).get_uint64().get(count))
    notAReport("\"" + std::string(key) + "\" is no count");
  return std::size_t(count);
}

std::vector<std::string> textsOf(element object, std::string_view key) {
  simdjson::dom::array array;
  if (memberOf(object, key).get_array().get(array))
    notAReport("\"" + std::string(key) + "\" is no list");
  std::vector<std::string> texts;
  for (element item : array) {
    std::string_view text;
    if (item.get_string().get(text)) notAReport("\"" + std::string(key) + "\" holds no text");
    texts.emplace_back(text);
  }
  return texts;
}

// Reads the setting `name` from the member of that name, null leaving it unset.
void readSetting(PhoneSettings& settings, element object, std::string_view name) {
  // The member has to exist; only an explicit null leaves the setting at its default.
  const element member = memberOf(object, name);
  if (member.is_null()) return;
  const Setting& row = *settingNamed(name);
  try {
    if (row.number) {
      std::uint64_t value = 0;
      if (member.get_uint64().get(value)) notAReport("\"" + std::string(name) + "\" is no number");
      // Rows read text, so a number is checked as unsigned and turned back into digits: 42 is
      // passed as "42".
      row.read(settings, std::to_string(value));
    } else {
      row.read(settings, textOf(object, name));
    }
  } catch (const SettingError& error) {
    // A value the row refuses is reported like other malformed content, with the member's name in
    // front.
    notAReport("\"" + std::string(name) + "\": " + error.what());
  }
}

void readMatrix(CheckReport& report, element matrix) {
  for (std::string_view axis : matrixAxes()) {
    try {
      setAxis(report.matrix, axis, textsOf(matrix, axis));
    } catch (const SettingError& error) {
      notAReport("the matrix's " + std::string(axis) + ": " + error.what());
    }
  }
  report.matrix.texts = textsOf(matrix, "texts");
  PhoneSettings base;
  readSetting(base, matrix, "seed");
  readSetting(base, matrix, "now");
  report.seed = base.seed;
  report.now = base.now;
}

void readCoverage(CheckReport& report, element widgets) {
  simdjson::dom::array array;
  if (widgets.get_array().get(array)) notAReport("\"widgets\" is no list");
  for (element widget : array) {
    // Kind and family go through scratch settings, so they are parsed by the same table rows as
    // elsewhere.
    PhoneSettings read;
    readSetting(read, widget, "kind");
    readSetting(read, widget, "family");
    WidgetCoverage coverage{
        read.kind, read.family, {}, countOf(widget, "entries"), textsOf(widget, "texts")};
    for (const std::string& request : textsOf(widget, "requests")) {
      auto parsed = names::parse<EntryRequest>(request);
      if (!parsed) notAReport("no request \"" + request + "\"");
      coverage.requests.push_back(*parsed);
    }
    report.coverage.push_back(std::move(coverage));
  }
}

// `widget` brings the kind and family, which the JSON states once for the finding and not in each
// sighting; the sighting's own settings are then read over a copy of it.
Sighting sightingOf(element object, const Rule* rule, const PhoneSettings& widget) {
  Sighting sighting{rule,
                    widget,
                    textOf(object, "seen") == "picture",
                    0,
                    textOf(object, "text"),
                    {textOf(object, "detail"), 0},
                    std::nullopt};
  // "seen" has to be read before this, as it selects which settings are expected: an answer has no
  // mode, tint, device, appearance or text size, and asking for one would fail.
  for (std::string_view name : sighting.picture
                                   ? std::span<const std::string_view>(kPictureSettings)
                                   : std::span<const std::string_view>(kAnswerSettings))
    readSetting(sighting.settings, object, name);
  // An answer has no "entry" member and keeps 0.
  if (sighting.picture) sighting.entry = countOf(object, "entry");
  // get_double also takes whole numbers, so a badness written as 1 is read.
  if (memberOf(object, "badness").get_double().get(sighting.observation.badness))
    notAReport("\"badness\" is no number");
  return sighting;
}

void readFindings(CheckReport& report, element findings) {
  simdjson::dom::array array;
  if (findings.get_array().get(array)) notAReport("\"findings\" is no list");
  for (element finding : array) {
    const std::string id = textOf(finding, "rule");
    // The sightings keep this pointer, by which they are later grouped, so an id without a rule is
    // refused at once.
    const Rule* rule = ruleNamed(id);
    if (!rule) notAReport("no rule \"" + id + "\"");
    PhoneSettings widget;
    readSetting(widget, finding, "kind");
    readSetting(widget, finding, "family");
    simdjson::dom::array sightings;
    if (memberOf(finding, "sightings").get_array().get(sightings))
      notAReport("\"sightings\" is no list");
    for (element sighting : sightings)
      report.sightings.push_back(sightingOf(sighting, rule, widget));
  }
}

}  // namespace

CheckReport reportFromJSON(std::string_view json) {
  // The elements refer to memory the parser owns, so it has to live until the last member is read;
  // the report holds copies only.
  simdjson::dom::parser parser;
  // simdjson may read beyond the end of its input, so the text is copied into a padded buffer.
  const simdjson::padded_string padded(json);
  element root;
  if (parser.parse(padded).get(root) || !root.is_object()) notAReport("no JSON object");
  std::int64_t format = 0;
  // Checked before the other members, so a report of another format is refused as such and not for
  // some member it lacks.
  if (memberOf(root, "format").get_int64().get(format) || format != kCheckReportFormat ||
      textOf(root, "command") != "check")
    notAReport("not of format " + std::to_string(kCheckReportFormat));
  CheckReport report;
  const element shard = memberOf(root, "shard");
  report.shard = {countOf(shard, "index"), countOf(shard, "count")};
  // Shards count from 0: index 2 of 3 is the last, 3 of 3 is refused, and so is a count of 0.
  if (report.shard.count == 0 || report.shard.index >= report.shard.count)
    notAReport("no shard of a count");
  const element pictures = memberOf(root, "pictures");
  report.drawn = countOf(pictures, "drawn");
  report.checked = countOf(pictures, "checked");
  readMatrix(report, memberOf(root, "matrix"));
  readCoverage(report, memberOf(root, "widgets"));
  readFindings(report, memberOf(root, "findings"));
  return report;
}

}  // namespace host::check
