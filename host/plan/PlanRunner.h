#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/extension/ExtensionPool.h"
#include "host/extension/HostOptions.h"
#include "host/extension/WidgetSource.h"
#include "host/plan/PicturePlan.h"
#include "host/render/Rendering.h"

namespace host {

// One picture to draw of an answer: the entry it is drawn from, where it is shown, and whether
// its report says what lies behind each text (render::RenderRequest::backdrops).
struct PlannedPicture {
  std::size_t entry = 0;
  PhoneSettings settings;
  bool backdrops = false;
};

// Picks the pictures to draw of an answer that has entries, on the thread that asked for it.
using PictureChoice =
    std::function<std::vector<PlannedPicture>(const PlannedAsk& ask, const EntriesResponse&)>;

// A set of pictures to draw: the widgets (or the previews declared in code) of the source, under
// the base settings, across the axes.
struct PlanRun {
  WidgetSource source = WidgetSource::widgets;
  PhoneSettings base;
  PlanAxes axes;
  std::string label;          // of the progress line
  std::size_t threads = 0;    // drawing threads; 0: as many as the machine has cores
  bool printWarnings = true;  // the entries' and the drawings' warnings on standard error too
  // What to draw of each answer; none: the ask's pictures, each of the first entry.
  PictureChoice choose;
};

// One picture of the set, drawn.
struct DrawnPicture {
  PhoneSettings settings;
  WidgetInfo widget;
  // The answer it is drawn from, shared by the pictures of one request, and which entry of it.
  std::shared_ptr<const EntriesResponse> response;
  std::size_t entryIndex = 0;
  render::Rendering rendering;
  // The entry's rule warnings, then what its drawing warned of.
  std::vector<std::string> warnings;
  // Why the picture could not be drawn ("cannot draw: ..."); none when it was.
  std::optional<std::string> error;

  const Entry& entry() const { return response->entries.at(entryIndex); }
  // The rendering; the HostError of `error` when there is none.
  const render::Rendering& drawnOrThrow() const;
};

// Hands a drawn picture over, on the thread that drew it, as soon as it is drawn; the line it
// returns, if any, is printed beneath the progress.
using PictureSink = std::function<std::optional<std::string>(DrawnPicture)>;
// Told of a request whose answer has no entry to draw; it may throw to end the run.
using EmptyAnswer = std::function<void(const PlannedAsk& ask, const EntriesResponse& response)>;

// Draws the set on all cores: each launch of the plan (PicturePlan.h launchesOf) asks its own
// extension process, side by side, through `pool`, and every picture is drawn as soon as its
// entry is there. Returns once all are drawn, with the widgets each launch listed, in the
// order of the launches; rethrows the first failure.
std::vector<std::vector<WidgetInfo>> runPlan(ExtensionPool& pool, const HostOptions& host,
                                             const PlanRun& run, const PictureSink& each,
                                             const EmptyAnswer& empty);

}  // namespace host
