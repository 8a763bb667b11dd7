#include "host/check/CheckRun.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "host/check/NoContainerBackground.h"
#include "host/check/RuleTable.h"
#include "host/check/TextSuites.h"
#include "host/check/Undrawable.h"
#include "host/plan/PictureDrawing.h"
#include "host/plan/PlanRunner.h"
#include "host/render/Drawing.h"
#include "host/support/HostError.h"

namespace host::check {
namespace {

// The settings that tell the pictures of one entry apart; the rest is the answer's.
constexpr auto kVariantSettings =
    std::make_tuple(&PhoneSettings::mode, &PhoneSettings::tint, &PhoneSettings::device,
                    &PhoneSettings::appearance, &PhoneSettings::textSize);

PhoneSettings withVariant(PhoneSettings asked, const PhoneSettings& variant) {
  std::apply([&](auto... setting) { ((asked.*setting = variant.*setting), ...); },
             kVariantSettings);
  return asked;
}

PhoneSettings variantOf(const PhoneSettings& picture) {
  return withVariant(PhoneSettings{}, picture);
}

// One way an entry was asked for: the settings of the request (kind, family, request, OS,
// locale), which entry of the answer, and the check's text it was asked with.
struct Asked {
  PhoneSettings settings;
  std::size_t entry = 0;
  std::string text;
};

using AskedKey = std::tuple<std::string, widgetkit::WidgetFamily, EntryRequest, std::string,
                            std::string, std::size_t, std::string>;

AskedKey askedKeyOf(const PhoneSettings& settings, std::size_t entry, const std::string& text) {
  return {settings.kind,
          settings.family,
          settings.request,
          settings.os.text(),
          settings.locale.identifier(),
          entry,
          text};
}

// A picture depends on its view and on how it is drawn, not on which widget asked or in which
// locale beyond its direction: entries alike in these are drawn once.
std::string drawingKeyOf(const render::RenderRequest& request, const std::string& archive) {
  const PhoneSettings& settings = request.settings;
  return std::to_string(stableHash(archive)) + "|" + std::string(widgetkit::name(settings.family)) +
         "|" + settings.os.text() + "|" +
         (settings.layoutDirection() == ui::LayoutDirection::rightToLeft ? "rtl" : "ltr") + "|" +
         (request.redacted ? "redacted" : "") + "|" +
         (request.contentMarginsDisabled ? "full" : "margins");
}

// What a picture rule saw in a drawn picture, before the other askings drawn alike are known.
struct Seen {
  std::string drawing;
  PhoneSettings variant;
  const Rule* rule;
  Observation observation;
};

}  // namespace

struct CheckOutcome::Kept {
  HostOptions host;
  WidgetSource source;
  WidgetInfo widget;
  PhoneSettings asked;
  Entry entry;
};

// Gathers what the runs draw and see, from the asking and the drawing threads at once.
class Collector {
 public:
  Collector(const CheckRequest& request, CheckOutcome& outcome)
      : request_(request), outcome_(outcome) {}

  void check(const HostOptions& host, WidgetSource source, const std::string& text) {
    PlanRun run{source, request_.base, request_.matrix.axes(), "check", request_.threads, false,
                {}};
    if (source == WidgetSource::previews) run.axes.requests = {EntryRequest::timeline};
    run.choose = [&](const PlannedAsk& ask, const EntriesResponse& response) {
      return choose(host, source, text, ask, response);
    };
    ExtensionPool pool(host);
    runPlan(
        pool, host, run, [&](DrawnPicture picture) { return drawn(text, std::move(picture)); },
        [&](const PlannedAsk& ask, const EntriesResponse& response) {
          answered(text, ask, response, std::nullopt);
        });
    pool.finish();
  }

  // Each sighting of a picture, for every asking drawn alike.
  void finish() {
    for (const Seen& seen : seen_) {
      const std::size_t drawing = drawings_.at(seen.drawing);
      for (const Asked& asked : alike_.at(seen.drawing))
        outcome_.sightings.push_back({seen.rule, withVariant(asked.settings, seen.variant), true,
                                      asked.entry, asked.text, seen.observation, drawing});
    }
    for (const auto& [drawing, askings] : alike_)
      outcome_.checked += planned_[drawing] * askings.size();
  }

 private:
  std::vector<PlannedPicture> choose(const HostOptions& host, WidgetSource source,
                                     const std::string& text, const PlannedAsk& ask,
                                     const EntriesResponse& response) {
    if (!request_.matrix.checks(ask.settings.kind, ask.settings.family)) return {};
    std::vector<std::string> drawings;
    std::vector<PlannedPicture> pictures;
    for (std::size_t entry = 0; entry < response.entries.size(); ++entry) {
      const Entry& shown = response.entries[entry];
      const std::string& drawing = drawings.emplace_back(drawingKeyOf(
          renderRequestFor(host, ask.widget, ask.settings, shown.view, source), shown.archive));
      if (!claim(drawing, {ask.settings, entry, text},
                 {host, source, ask.widget, ask.settings, shown}))
        continue;
      std::size_t planned = 0;
      for (const PhoneSettings& picture : ask.pictures)
        if (request_.shard.holds(drawing + "\n" + pictureKey(variantOf(picture)))) {
          pictures.push_back({entry, picture, true});
          ++planned;
        }
      std::lock_guard lock(mutex_);
      planned_[drawing] = planned;
    }
    answered(text, ask, response, drawings.empty() ? std::nullopt : std::optional(drawings[0]));
    return pictures;
  }

  // Notes an asking of a drawing; true for the first, which draws it.
  bool claim(const std::string& drawing, Asked asked, CheckOutcome::Kept kept) {
    std::lock_guard lock(mutex_);
    askedDrawing_[askedKeyOf(asked.settings, asked.entry, asked.text)] = drawing;
    auto& askings = alike_[drawing];
    askings.push_back(std::move(asked));
    if (askings.size() > 1) return false;
    keep(drawing, std::move(kept));
    return true;
  }

  // Called with the lock held.
  void keep(const std::string& drawing, CheckOutcome::Kept kept) {
    drawings_[drawing] = outcome_.kept_.size();
    outcome_.kept_.push_back(request_.keepPictures
                                 ? std::make_shared<const CheckOutcome::Kept>(std::move(kept))
                                 : nullptr);
  }

  // The answer's own rules, in the one shard its asking falls in, and what it adds to the
  // coverage of its widget.
  void answered(const std::string& text, const PlannedAsk& ask, const EntriesResponse& response,
                const std::optional<std::string>& drawing) {
    std::vector<Sighting> sightings;
    if (request_.shard.holds(pictureKey(ask.settings) + "\n" + text))
      for (const AnswerRule* rule : answerRules())
        if (auto observation = rule->observe({ask.settings, response}))
          sightings.push_back(
              {&rule->rule, ask.settings, false, 0, text, *observation, std::nullopt});
    std::lock_guard lock(mutex_);
    for (Sighting& sighting : sightings) {
      if (drawing) sighting.drawing = drawings_.at(*drawing);
      outcome_.sightings.push_back(std::move(sighting));
    }
    cover(outcome_.coverage,
          {ask.settings.kind,
           ask.settings.family,
           {ask.settings.request},
           response.entries.size(),
           text.empty() ? std::vector<std::string>{} : std::vector{text}},
          request_.matrix.texts);
  }

  std::optional<std::string> drawn(const std::string& text, DrawnPicture picture) {
    std::vector<Seen> seen;
    const std::string drawing = [&] {
      std::lock_guard lock(mutex_);
      return askedDrawing_.at(askedKeyOf(picture.settings, picture.entryIndex, text));
    }();
    const PhoneSettings variant = variantOf(picture.settings);
    if (picture.error) {
      seen.push_back({drawing, variant, &kUndrawable, {*picture.error, 1}});
    } else {
      // In place of a widget without a container background the phone shows a notice of its
      // own, whose texts are none of the widget's.
      const bool notice = picture.rendering.result.containerBackgroundNotice;
      for (const PictureRule* rule : pictureRules())
        if (notice && rule != &kNoContainerBackground)
          continue;
        else if (auto observation = rule->observe({picture.settings, picture.rendering.result}))
          seen.push_back({drawing, variant, &rule->rule, std::move(*observation)});
    }
    std::lock_guard lock(mutex_);
    ++outcome_.drawn;
    for (Seen& each : seen) seen_.push_back(std::move(each));
    return std::nullopt;
  }

  const CheckRequest& request_;
  CheckOutcome& outcome_;
  std::mutex mutex_;
  std::map<std::string, std::vector<Asked>> alike_;  // by drawing
  std::map<std::string, std::size_t> drawings_;      // each drawing's place in the kept ones
  std::map<std::string, std::size_t> planned_;       // the pictures planned of each drawing
  std::map<AskedKey, std::string> askedDrawing_;
  std::vector<Seen> seen_;
};

render::RenderRequest CheckOutcome::drawingRequest(std::size_t drawing,
                                                   const PhoneSettings& picture) const {
  if (!kept_.at(drawing)) throw std::logic_error("the check kept none of its drawings");
  const Kept& kept = *kept_[drawing];
  render::RenderRequest request = renderRequestFor(
      kept.host, kept.widget, withVariant(kept.asked, picture), kept.entry.view, kept.source);
  request.backdrops = true;
  return request;
}

std::optional<render::Picture> CheckOutcome::picture(const Sighting& sighting) const {
  if (!sighting.drawing || !kept_.at(*sighting.drawing)) return std::nullopt;
  try {
    return render::render(drawingRequest(*sighting.drawing, sighting.settings)).picture;
  } catch (const render::RenderError&) {
    return std::nullopt;
  }
}

CheckOutcome runCheck(const CheckRequest& request) {
  CheckOutcome outcome;
  Collector collector(request, outcome);
  if (request.previews) collector.check(*request.previews, WidgetSource::previews, "");
  const TextSuites suites(request.texts);
  for (std::size_t index = 0; index < request.texts.size(); ++index) {
    HostOptions host = request.host;
    host.groupsDirectory = suites.groupsOf(index);
    collector.check(host, WidgetSource::widgets, request.texts[index].name);
  }
  collector.finish();
  return outcome;
}

}  // namespace host::check
