/*
 * Draws the gallery's pictures as one plan and keeps, for each place on the page, either a written
 * file or the reason there is none. drawGallery gives runPlan two callbacks that lead into one
 * Drawing: picture() takes a drawn or failed picture, and empty() takes a request that brought no
 * entry. Both end in keep(), which finds the place and stores the result under the mutex. Notices
 * go into a shared set under the same mutex, and the widget lists are stored once the plan has
 * returned.
 */
#include "host/commands/GalleryPictures.h"

#include <algorithm>

#include "host/output/PictureNotes.h"
#include "host/output/SuiteNotice.h"
#include "host/plan/PictureDrawing.h"
#include "host/plan/PlanRunner.h"
#include "host/rules/PhoneRules.h"
#include "host/support/HostError.h"

namespace host {

// What tells a gallery's pictures apart beside the widget, family, OS and mode.
constexpr std::string_view kGalleryVaries[] = {"appearance"};
namespace {

constexpr GalleryPart kSnapshots{
    EntryRequest::snapshot, "Snapshots",
    "Each widget's snapshot, as the phone's add-widget sheet shows it.", "snapshot-"};
constexpr GalleryPart kCurrentTimeline{
    EntryRequest::timeline, "Your current timeline",
    "The first entry of each widget's timeline from the suite as it is now, as the home screen "
    "would show it. The suite was read only, so the background counter has not moved.",
    "timeline-"};
// Shares its request with kCurrentTimeline, so galleryParts never returns both: sectionOf would
// give the pictures of the second to the first.
constexpr GalleryPart kPreviews{EntryRequest::timeline, "Previews",
                                "The first entry of each preview declared in code.", "preview-"};

// Each drawing thread keeps fonts of its own and pictures in hand, and the gallery is no bigger
// than a few of them can draw in good time; more would add memory, not speed.
constexpr std::size_t kDrawingThreads = 4;

// The gallery as one plan: every request of its sections, on every OS, in full color and
// accented, light and dark.
PlanRun planOf(const Invocation& invocation, WidgetSource source,
               const std::vector<GalleryPart>& sections) {
  PlanRun run{source, invocation.settings, {}, "gallery", kDrawingThreads, true, {}};
  for (const GalleryPart& section : sections) run.axes.requests.push_back(section.request);
  run.axes.os.assign(kDrawnOSVersions.begin(), kDrawnOSVersions.end());
  run.axes.modes = {RenderMode::fullColor, RenderMode::accented};
  run.axes.appearances = {ui::ColorScheme::light, ui::ColorScheme::dark};
  run.base.tint = kWhite;
  return run;
}

// The columns passed to drawGallery must cover every OS, mode and appearance that planOf asks for;
// a picture outside them ends the run with this error.
std::size_t columnOf(const std::vector<GalleryColumn>& columns, const PhoneSettings& settings) {
  for (std::size_t column = 0; column < columns.size(); ++column)
    if (columns[column].os == settings.os && columns[column].mode == settings.mode &&
        columns[column].appearance == settings.appearance)
      return column;
  throw HostError("the gallery has no column for a picture it drew");
}

// Holds only references, so the objects given to it must live until the plan has ended.
class Drawing {
 public:
  Drawing(const Invocation& invocation, const std::filesystem::path& out,
          const std::vector<GalleryPart>& sections, const std::vector<GalleryColumn>& columns,
          GalleryPictures& pictures)
      : invocation_(invocation),
        out_(out),
        sections_(sections),
        columns_(columns),
        pictures_(pictures) {}

  void picture(DrawnPicture picture) {
    GalleryPicture drawn{
        picture.settings, {}, 0, 0, {}, std::move(picture.warnings), {}, {}, false};
    // A failed picture is kept too, without a file or size, and the run goes on. The flag tells it
    // from a request that simply had no entry, which also carries an error text.
    if (picture.error) {
      drawn.error = *picture.error;
      drawn.drawingFailed = true;
    } else {
      const render::Rendering& rendering = picture.rendering;
      drawn.url = rendering.result.url;
      drawn.pixelWidth = rendering.result.pixelWidth;
      drawn.pixelHeight = rendering.result.pixelHeight;
      drawn.file = sections_[sectionOf(drawn.settings)].prefix +
                   pictureFileName(drawn.settings, kGalleryVaries);
      // Written outside the lock, and before the picture is recorded, so a recorded file name
      // stands for a file already written.
      writePicture(rendering.picture, out_ / drawn.file);
      PictureNotes notes = notesOf(drawn.warnings, rendering.result);
      drawn.notes = std::move(notes.card);
      // Held only to the end of this block. keep() locks the same mutex, which is not recursive,
      // so it must be called after this lock is released.
      std::lock_guard lock(pictures_.mutex);
      // The set keeps one copy of a notice, however many pictures bring it.
      pictures_.notices.insert(notes.page.begin(), notes.page.end());
    }
    keep(std::move(drawn));
  }

  // Each picture the request was to give has no entry to draw, and its card says why.
  void empty(const PlannedAsk& ask, const EntriesResponse& response) {
    // The reason is made once and shared by all pictures of the request. With a suite notice the
    // two are joined, so "A" and "B" become "A; B".
    std::string reason = noEntryReason(ask.settings.request, response.standardOutput);
    if (auto notice = missingSuiteNotice(invocation_.host.groupsDirectory))
      reason += "; " + *notice;
    for (const PhoneSettings& settings : ask.pictures) {
      GalleryPicture drawn;
      drawn.settings = settings;
      drawn.error = reason;
      keep(std::move(drawn));
    }
  }

 private:
  std::size_t sectionOf(const PhoneSettings& settings) const {
    return std::size_t(std::ranges::find(sections_, settings.request, &GalleryPart::request) -
                       sections_.begin());
  }

  void keep(GalleryPicture drawn) {
    // The place is built from the picture's settings before the picture is moved into the map;
    // emplace keeps the earlier picture if the place is taken.
    const GalleryPlace place{sectionOf(drawn.settings), drawn.settings.kind, drawn.settings.family,
                             columnOf(columns_, drawn.settings)};
    std::lock_guard lock(pictures_.mutex);
    pictures_.drawn.emplace(place, std::move(drawn));
  }

  const Invocation& invocation_;
  const std::filesystem::path& out_;
  const std::vector<GalleryPart>& sections_;
  const std::vector<GalleryColumn>& columns_;
  GalleryPictures& pictures_;
};

}  // namespace

// Previews take precedence over read-only settings. The order of the list is also the section
// number in each GalleryPlace.
std::vector<GalleryPart> galleryParts(const PhoneSettings& settings, WidgetSource source) {
  if (source == WidgetSource::previews) return {kPreviews};
  if (settings.readOnly) return {kSnapshots, kCurrentTimeline};
  return {kSnapshots};
}

void drawGallery(const Invocation& invocation, const std::filesystem::path& out,
                 WidgetSource source, const std::vector<GalleryPart>& sections,
                 const std::vector<GalleryColumn>& columns, GalleryPictures& pictures) {
  const PlanRun run = planOf(invocation, source, sections);
  // Declared before the pool and so destroyed after it, as the callbacks refer to it.
  Drawing drawing(invocation, out, sections, columns, pictures);
  ExtensionPool pool(invocation.host);
  pictures.widgets = runPlan(
      pool, invocation.host, run,
      [&](DrawnPicture picture) -> std::optional<std::string> {
        drawing.picture(std::move(picture));
        return std::nullopt;
      },
      [&](const PlannedAsk& ask, const EntriesResponse& response) {
        drawing.empty(ask, response);
      });
  // Reached only when the plan ended without throwing.
  pool.finish();
}

}  // namespace host
