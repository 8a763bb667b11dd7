/*
 * Turns a flat list of sightings into findings, one for each widget kind, family and rule met, and
 * words the range of settings each one spans. groupFindings buckets the sightings, builds the
 * checked values of the widget from the matrix and its coverage, and passes both to ordered, which
 * sorts, drops repeats, picks the worst and has whereOf word the range. Values seen and values
 * checked are compared as text, so both sides have to be worded by the same functions.
 */
#include "host/check/Findings.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include "host/check/RuleTable.h"
#include "host/check/SettingRange.h"
#include "host/rules/PhoneRules.h"
#include "host/settings/SettingsTable.h"

namespace host::check {
namespace {

// The axes a range reads over, in the order it names them; an answer's sightings have only the
// last four.
constexpr std::array<std::string_view, 9> kPictureAxes = {
    "homeScreen", "appearance", "textSize", "os", "locale", "device", "request", "entry", "text"};
constexpr std::array<std::string_view, 4> kAnswerAxes = {"os", "locale", "request", "text"};

// `name` has to be a row of the settings table, since the result is dereferenced at once; a row
// without a value reads as empty text.
std::string settingText(std::string_view name, const PhoneSettings& settings) {
  return settingNamed(name)->text(settings).value_or("");
}

// Entries are stored from 0 but worded from 1, so entry 0 reads "1"; the constructor of
// CheckedValues counts the same way, or no entry would match.
std::string valueOf(std::string_view axis, const Sighting& sighting) {
  if (axis == "homeScreen") return homeScreenName(sighting.settings.mode, sighting.settings.tint);
  if (axis == "entry") return std::to_string(sighting.entry + 1);
  if (axis == "text") return sighting.text;
  return settingText(axis, sighting.settings);
}

// Each axis's values as reports write them, for one widget and family.
class CheckedValues {
 public:
  // With a null `coverage` the matrix's requests stand in for the widget's own, and the entry and
  // text axes get no values, which leaves them out of the range.
  CheckedValues(const CheckMatrix& matrix, const WidgetCoverage* coverage) {
    for (RenderMode mode : matrix.modes) {
      // Only the accented mode is spread over the tints: full color and accented with two tints
      // give three home screens. For another mode the tint passed is a filler that homeScreenName
      // ignores.
      if (mode != RenderMode::accented) homeScreens_.push_back(homeScreenName(mode, kWhite));
      for (Color tint : mode == RenderMode::accented ? matrix.tints : std::vector<Color>{})
        homeScreens_.push_back(homeScreenName(mode, tint));
    }
    add("appearance", matrix.appearances, &PhoneSettings::appearance);
    add("textSize", matrix.textSizes, &PhoneSettings::textSize);
    add("os", matrix.os, &PhoneSettings::os);
    add("locale", matrix.locales, &PhoneSettings::locale);
    add("device", matrix.devices, &PhoneSettings::device);
    add("request", coverage ? coverage->requests : matrix.requests, &PhoneSettings::request);
    for (std::size_t entry = 1; coverage && entry <= coverage->entries; ++entry)
      values_["entry"].push_back(std::to_string(entry));
    if (coverage) values_["text"] = coverage->texts;
    for (const auto& os : matrix.os)
      if (hasAccentedMode(os)) accentedOS_.push_back(os.text());
  }

  // The values of `axis` checked where a finding holds in `held` of the home screens and OS
  // versions: accented pictures exist only on an OS that has them.
  std::vector<std::string> of(std::string_view axis, const std::vector<std::string>& screens,
                              const std::vector<std::string>& os) const {
    // none_of is true of an empty list, and answers have no home screens, so without the first
    // test each answer's finding would be read as accented only.
    const bool accentedOnly = !screens.empty() && std::ranges::none_of(screens, [](const auto& s) {
      return s == homeScreenName(RenderMode::fullColor, kWhite);
    });
    // Measured against all versions, a finding in accented pictures would seem limited to the
    // newer ones, though it held wherever such a picture could exist.
    if (axis == "os" && accentedOnly) return accentedOS_;
    if (axis == "homeScreen") {
      // If no version the finding holds on has the accented mode, full color was the only home
      // screen it could be seen on, so that alone is the whole range.
      const bool withoutAccent = std::ranges::none_of(os, [&](const std::string& version) {
        return std::ranges::find(accentedOS_, version) != accentedOS_.end();
      });
      if (withoutAccent) return {homeScreenName(RenderMode::fullColor, kWhite)};
      return homeScreens_;
    }
    // An axis without values gives an empty list, which partsOf takes as not checked and skips.
    const auto found = values_.find(axis);
    return found == values_.end() ? std::vector<std::string>{} : found->second;
  }

  // Where `value` stands among the axis's values; past them all for one not checked.
  std::size_t positionOf(std::string_view axis, const std::string& value) const {
    static const std::vector<std::string> none;
    const auto found = values_.find(axis);
    const std::vector<std::string>& values = axis == "homeScreen"     ? homeScreens_
                                             : found == values_.end() ? none
                                                                      : found->second;
    // A value not found yields the list's size: among three values it gets 3, after positions 0 to
    // 2.
    return std::size_t(std::ranges::find(values, value) - values.begin());
  }

 private:
  // Sets each value in fresh settings and reads it back through the settings table, so that it is
  // worded just as valueOf words a sighting's.
  template <class Value, class Member>
  void add(const std::string& axis, const std::vector<Value>& values, Member member) {
    for (const Value& value : values) {
      PhoneSettings settings;
      settings.*member = value;
      values_[axis].push_back(settingText(axis, settings));
    }
  }

  std::vector<std::string> homeScreens_;
  // std::less<> allows lookup by string_view without building a string.
  std::map<std::string, std::vector<std::string>, std::less<>> values_;
  std::vector<std::string> accentedOS_;
};

using Sightings = std::vector<const Sighting*>;

// The distinct values of the sightings on one axis, in the order first met.
std::vector<std::string> heldOn(std::string_view axis, const Sightings& sightings) {
  std::vector<std::string> held;
  for (const Sighting* sighting : sightings)
    if (std::string value = valueOf(axis, *sighting); std::ranges::find(held, value) == held.end())
      held.push_back(std::move(value));
  return held;
}

// The axes that say what a picture shows: which entry, with which text.
bool showsWhat(std::string_view axis) {
  return axis == "entry" || axis == "text";
}

// The range of the sightings on each axis, or on the axes that say what they show or those that
// do not; nothing of an axis that was not checked (the texts of a preview).
enum class Axes { all, shown, setting };

// `sightings` must not be empty, and the first one decides for them all whether the picture or the
// answer axes are read; groups share one rule, so the kinds are not expected to mix.
std::vector<std::string> partsOf(const Sightings& sightings, const CheckedValues& checked,
                                 Axes axes) {
  const bool pictures = sightings.front()->picture;
  const std::vector<std::string> screens =
      pictures ? heldOn("homeScreen", sightings) : std::vector<std::string>{};
  const std::vector<std::string> os = heldOn("os", sightings);
  std::vector<std::string> parts;
  const auto describe = [&](std::string_view axis) {
    const std::vector<std::string> values = checked.of(axis, screens, os);
    if (values.empty() || (axes == Axes::shown && !showsWhat(axis)) ||
        (axes == Axes::setting && showsWhat(axis)))
      return;
    // An axis whose range has no wording adds no part, so an empty result means no limit on the
    // axes asked for, which whereOf words as "everywhere".
    if (std::string part = describeRange(axis, values, heldOn(axis, sightings)); !part.empty())
      parts.push_back(std::move(part));
  };
  if (pictures)
    std::ranges::for_each(kPictureAxes, describe);
  else
    std::ranges::for_each(kAnswerAxes, describe);
  return parts;
}

std::string commaJoined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// Where the sightings hold. What breaks a widget in different settings (the longest text
// everywhere, the others only at large sizes) gets a range of its own, what breaks it alike
// shares one: "everywhere with built-in longest; from accessibility2 with built-in Thai".
std::string whereOf(const std::vector<Sighting>& sightings, const CheckedValues& checked) {
  // The map keeps pointers into `sightings`, which must stay in place until the range is worded;
  // its order by entry and text makes the wording repeatable.
  std::map<std::pair<std::size_t, std::string>, Sightings> byShown;
  Sightings all;
  for (const Sighting& sighting : sightings) {
    byShown[{sighting.entry, sighting.text}].push_back(&sighting);
    all.push_back(&sighting);
  }
  std::vector<std::pair<std::string, Sightings>> alike;  // a range, its sightings
  for (const auto& [shown, shownSightings] : byShown) {
    // Entries and texts merge when their setting ranges read alike: if entries 1 and 2 both break
    // "from accessibility2", they share one range and are listed together after it.
    const std::string range = commaJoined(partsOf(shownSightings, checked, Axes::setting));
    auto found = std::ranges::find(alike, range, &std::pair<std::string, Sightings>::first);
    if (found == alike.end()) found = alike.insert(alike.end(), {range, {}});
    found->second.insert(found->second.end(), shownSightings.begin(), shownSightings.end());
  }
  // With a single range there is nothing to tell apart, so the settings and what was shown are
  // worded together in one phrase.
  if (alike.size() == 1) return joinedRange(partsOf(all, checked, Axes::all));
  std::string where;
  for (const auto& [range, held] : alike)
    where += (where.empty() ? "" : "; ") + (range.empty() ? "everywhere" : range) + " " +
             commaJoined(partsOf(held, checked, Axes::shown));
  return where;
}

// A sighting's place in the matrix: each axis's position, past the axis's values for one that
// was not checked.
std::vector<std::size_t> placeOf(const Sighting& sighting, const CheckedValues& checked) {
  std::vector<std::size_t> place;
  for (std::string_view axis : kPictureAxes)
    place.push_back(checked.positionOf(axis, valueOf(axis, sighting)));
  return place;
}

Finding ordered(const Rule* rule, const std::string& kind, widgetkit::WidgetFamily family,
                std::vector<Sighting> sightings, const CheckedValues& checked) {
  // The sort runs by matrix place, then detail, then badness, so the order the sightings came in
  // does not show; the index breaks ties and leads back to the sighting.
  std::vector<std::tuple<std::vector<std::size_t>, std::string_view, double, std::size_t>> places;
  for (std::size_t index = 0; index < sightings.size(); ++index)
    places.emplace_back(placeOf(sightings[index], checked), sightings[index].observation.detail,
                        sightings[index].observation.badness, index);
  std::ranges::sort(places);
  std::vector<Sighting> inOrder;
  // The tuples only view the details, so the sort must be over before the sightings are moved
  // away. Each index occurs once, so none is moved twice.
  for (const auto& place : places) inOrder.push_back(std::move(sightings[std::get<3>(place)]));
  sightings = std::move(inOrder);
  // unique drops only neighbours, hence after the sort.
  sightings.erase(std::unique(sightings.begin(), sightings.end()), sightings.end());
  const auto worst = std::ranges::max_element(
      sightings, {}, [](const Sighting& sighting) { return sighting.observation.badness; });
  // The worst is kept as an index into the list without repeats, so it is taken after the erase
  // and before the list moves into the finding; whereOf also needs the list before that move.
  Finding finding{rule, kind, family, {}, std::size_t(worst - sightings.begin()), ""};
  finding.where = whereOf(sightings, checked);
  finding.sightings = std::move(sightings);
  return finding;
}

using GroupKey = std::tuple<std::string, widgetkit::WidgetFamily, const Rule*>;

}  // namespace

std::string homeScreenName(RenderMode mode, Color tint) {
  if (mode != RenderMode::accented) return "full color";
  return "accented, tint " + tintText(tint);
}

// An answer is drawn on no home screen or device, so its place names only the request, the OS, the
// locale and the text if there is one.
std::string sightingPlace(const Sighting& sighting) {
  const PhoneSettings& settings = sighting.settings;
  std::string place = std::string(name(settings.request));
  if (sighting.picture) place += " entry " + std::to_string(sighting.entry + 1);
  place += ", OS " + settings.os.text();
  if (sighting.picture)
    place += ", " + homeScreenName(settings.mode, settings.tint) + ", " +
             settingText("appearance", settings) + ", " + settingText("textSize", settings);
  place += ", " + settings.locale.identifier();
  if (sighting.picture) place += ", " + settings.device.name;
  if (!sighting.text.empty()) place += ", with " + sighting.text;
  return place;
}

std::vector<Finding> groupFindings(std::vector<Sighting> sightings, const CheckMatrix& matrix,
                                   const std::vector<WidgetCoverage>& coverage) {
  std::map<GroupKey, std::vector<Sighting>> groups;
  // The key copies the kind before push_back empties the sighting, as std::move itself moves
  // nothing.
  for (Sighting& sighting : sightings)
    groups[{sighting.settings.kind, sighting.settings.family, sighting.rule}].push_back(
        std::move(sighting));
  std::vector<Finding> findings;
  for (auto& [key, grouped] : groups) {
    const std::string& kind = std::get<0>(key);
    const widgetkit::WidgetFamily family = std::get<1>(key);
    const auto covered = std::ranges::find_if(
        coverage, [&](const WidgetCoverage& c) { return c.kind == kind && c.family == family; });
    const CheckedValues checked(matrix, covered == coverage.end() ? nullptr : &*covered);
    findings.push_back(ordered(std::get<2>(key), kind, family, std::move(grouped), checked));
  }
  // The map orders rules by their address, which can change between runs, so the findings are
  // sorted anew by rule position. An error gives false for the first member, and false sorts
  // before true, which puts errors first.
  std::ranges::stable_sort(findings, {}, [](const Finding& finding) {
    const auto rules = allRules();
    return std::tuple(finding.rule->severity != Severity::error,
                      std::ranges::find(rules, finding.rule) - rules.begin(), finding.kind,
                      finding.family);
  });
  return findings;
}

// Relies on Severity's enumerators rising with gravity; an empty list reaches no level.
bool anyReaches(const std::vector<Finding>& findings, Severity level) {
  return std::ranges::any_of(
      findings, [&](const Finding& finding) { return finding.rule->severity >= level; });
}

}  // namespace host::check
