/*
 * Turns a bundle's widgets and previews into cards of PNGs held in memory. drawFrame runs
 * drawCards once for each source; there runPlan hands results to callbacks, which file cards by
 * kind and family behind a mutex, and the bundle's order is restored at the end. drawTimeline
 * walks simulated reloads instead and draws their entries itself, up to a limit. A drawn entry
 * passes through shownPicture, which writes a PNG to the scratch folder, reads it back and removes
 * it. A RenderError becomes the error text of one picture, while a HostError empties the source or
 * timeline it struck.
 */
#include "host/preview/PreviewFrame.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <span>
#include <utility>

#include "host/output/PictureNotes.h"
#include "host/plan/EntryWarnings.h"
#include "host/plan/PictureDrawing.h"
#include "host/plan/PlanRunner.h"
#include "host/plan/ReloadSimulation.h"
#include "host/support/HostError.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"

namespace host::preview {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  // A file that does not open leaves the stream neither good nor at its end, so the empty string
  // read from it is not taken for a picture.
  if (!stream.good() && !stream.eof()) throw HostError("cannot read back " + file.string());
  return bytes;
}

// Also the base of a drawn picture: shownPicture starts from it with no error. Texts and tree come
// from the view, so a picture that failed to draw still carries them.
PreviewPicture undrawn(const Entry& entry, std::string error) {
  PreviewPicture picture;
  picture.date = entry.date;
  picture.texts = ui::textsInDrawingOrder(entry.view);
  picture.tree = ui::treeText(entry.view);
  picture.error = std::move(error);
  return picture;
}

PreviewCard cardOf(const WidgetInfo& widget, widgetkit::WidgetFamily family) {
  return PreviewCard{widget.kind, widget.displayName, family, {}, 0, {}};
}

using Place = std::pair<std::string, widgetkit::WidgetFamily>;

// The cards as they come from the drawing threads, and what each request printed.
struct Drawn {
  std::mutex mutex;
  std::map<Place, PreviewCard> cards;
  std::map<Place, std::vector<std::string>> printed;
};

// The card of a timeline: the entry the plan drew first, then the rest of the strip.
PreviewCard timelineCard(const HostOptions& host, WidgetSource source, DrawnPicture& picture,
                         const fs::path& scratch) {
  PreviewCard card = cardOf(picture.widget, picture.settings.family);
  const auto& entries = picture.response->entries;
  card.entryCount = entries.size();
  card.entries.push_back(picture.error
                             ? undrawn(picture.entry(), *picture.error)
                             : shownPicture(picture.entry(), picture.settings, picture.rendering,
                                            picture.warnings, scratch));
  // Index 0 is already drawn and counts toward the limit: of 20 entries, 1 to 15 are drawn here,
  // 16 in all, while entryCount stays 20.
  for (std::size_t index = 1; index < std::min(entries.size(), kMaximumStripEntries); ++index)
    card.entries.push_back(
        drawnEntry(host, picture.widget, picture.settings, entries[index], source, scratch));
  return card;
}

// Every card of the source, in the order the bundle lists them.
std::vector<PreviewCard> drawCards(PreviewExtensions& extensions, WidgetSource source,
                                   const PhoneSettings& settings, const fs::path& scratch,
                                   std::vector<std::string>& printed) {
  PlanRun run{source, settings, {}, "", 0, false, {}};
  run.base.request = EntryRequest::timeline;
  Drawn drawn;
  const auto keep = [&drawn](const Place& place, PreviewCard card,
                             const std::vector<std::string>& lines) {
    std::lock_guard lock(drawn.mutex);
    drawn.cards[place] = std::move(card);
    drawn.printed[place] = lines;
  };
  const auto widgets = runPlan(
      extensions.pool(), extensions.host(), run,
      [&](DrawnPicture picture) -> std::optional<std::string> {
        const Place place{picture.widget.kind, picture.settings.family};
        keep(place, timelineCard(extensions.host(), source, picture, scratch),
             picture.response->standardOutput);
        return std::nullopt;
      },
      [&](const PlannedAsk& ask, const EntriesResponse& response) {
        PreviewCard card = cardOf(ask.widget, ask.settings.family);
        card.error = noEntryReason(ask.settings.request, response.standardOutput);
        keep(Place{ask.widget.kind, ask.settings.family}, std::move(card), response.standardOutput);
      });
  std::vector<PreviewCard> cards;
  // One run was given, so front() is its widget list. The maps are read here without the lock,
  // which needs runPlan to have finished its callbacks.
  for (const WidgetInfo& widget : widgets.front())
    for (widgetkit::WidgetFamily family : widget.families) {
      const Place place{widget.kind, family};
      const auto& lines = drawn.printed[place];
      printed.insert(printed.end(), lines.begin(), lines.end());
      cards.push_back(std::move(drawn.cards[place]));
    }
  return cards;
}

}  // namespace

PreviewPicture shownPicture(const Entry& entry, const PhoneSettings& settings,
                            const render::Rendering& rendering,
                            const std::vector<std::string>& warnings, const fs::path& scratch) {
  // Shared by all calls and atomic, so two pictures drawn at once on different threads get
  // different file names.
  static std::atomic<std::uint64_t> written = 0;
  const fs::path file = scratch / ("picture-" + std::to_string(++written) + ".png");
  PreviewPicture picture = undrawn(entry, "");
  try {
    render::writePNG(rendering.picture, file, LinkPolicy::follow);
    picture.png = fileBytes(file);
    // Pixels to whole points, any fraction dropped: 474 pixels at scale 3 make 158 points.
    picture.pointWidth = int(rendering.result.pixelWidth / settings.device.scale);
    picture.pointHeight = int(rendering.result.pixelHeight / settings.device.scale);
    picture.url = rendering.result.url;
    PictureNotes notes = notesOf(warnings, rendering.result);
    picture.notes = std::move(notes.card);
    picture.shared = std::move(notes.page);
  } catch (const render::RenderError& error) {
    picture.error = std::string("cannot draw: ") + error.what();
  }
  std::error_code ignored;
  // This overload reports through the error code instead of throwing, so a file that writePNG
  // never made does not cost the picture its error text.
  fs::remove(file, ignored);
  return picture;
}

PreviewPicture drawnEntry(const HostOptions& host, const WidgetInfo& widget,
                          const PhoneSettings& settings, const Entry& entry, WidgetSource source,
                          const fs::path& scratch) {
  // Catching here, entry by entry, keeps one failed drawing from losing the rest of the strip or
  // timeline.
  try {
    const render::Rendering rendering =
        render::render(renderRequestFor(host, widget, settings, entry.view, source));
    std::vector<std::string> warnings = warningsFor(std::span(&entry, 1), settings.os);
    std::ranges::copy(drawingWarnings(rendering.result), std::back_inserter(warnings));
    return shownPicture(entry, settings, rendering, warnings, scratch);
  } catch (const render::RenderError& error) {
    return undrawn(entry, std::string("cannot draw: ") + error.what());
  }
}

PreviewFrame drawFrame(PreviewExtensions& widgets, PreviewExtensions& previews,
                       const PhoneSettings& settings, const fs::path& scratch) {
  PreviewFrame frame;
  // Each source has its own try, so a failure in the previews leaves the widgets in place.
  // drawCards appends printed lines only after its plan has run, so a plan that throws adds none.
  try {
    frame.widgets =
        drawCards(widgets, WidgetSource::widgets, settings, scratch, frame.standardOutput);
  } catch (const HostError& error) {
    frame.widgets.clear();
    frame.error = error.what();
  }
  try {
    frame.previews =
        drawCards(previews, WidgetSource::previews, settings, scratch, frame.standardOutput);
  } catch (const HostError& error) {
    frame.previews.clear();
    frame.previewsError = error.what();
  }
  return frame;
}

PreviewTimeline drawTimeline(PreviewExtensions& extensions, const PhoneSettings& settings,
                             const TimelineAsk& ask, const fs::path& scratch) {
  // Checked before the try, so this UsageError reaches the caller instead of ending up in
  // timeline.error: 0 and 73 are refused, 1 and 72 pass.
  if (ask.hours < 1 || ask.hours > kMaximumTimelineHours)
    throw UsageError("hours: from 1 to " + std::to_string(kMaximumTimelineHours));
  PreviewTimeline timeline;
  PhoneSettings asked = settings;
  asked.kind = ask.kind;
  asked.family = ask.family;
  asked.now = ask.start;
  try {
    ExtensionPool& pool = extensions.pool();
    const WidgetInfo widget = requireWidget(pool.widgets(asked), ask.kind, ask.family);
    std::size_t drawn = 0;
    simulateReloads(pool, asked, ask.hours, PacingRules{}, [&](const SimulatedReload& reload) {
      TimelineReload shown{reload.at, {}};
      for (const Entry& entry : reload.response.entries) {
        // With two reloads of 60 entries, the second draws 36; its next entry finds drawn at 96
        // and breaks, leaving it at 97. The equality cannot match after that, so the false
        // returned below has to end the simulation.
        if (drawn++ == kMaximumTimelineEntries) break;
        shown.entries.push_back(
            drawnEntry(extensions.host(), widget, asked, entry, WidgetSource::widgets, scratch));
      }
      timeline.reloads.push_back(std::move(shown));
      return drawn < kMaximumTimelineEntries;
    });
  } catch (const HostError& error) {
    // Reloads drawn before the failure go too, so a timeline with an error has no pictures.
    timeline.reloads.clear();
    timeline.error = error.what();
  }
  return timeline;
}

}  // namespace host::preview
