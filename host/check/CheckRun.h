#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "host/check/CheckMatrix.h"
#include "host/check/CheckTexts.h"
#include "host/check/Coverage.h"
#include "host/check/Sighting.h"
#include "host/extension/HostOptions.h"
#include "host/plan/PicturePlan.h"
#include "host/render/Picture.h"
#include "host/render/RenderRequest.h"

namespace host::check {

// What the check is asked to do: the bundle's widgets under the base settings (seed and clock
// fixed, the suite read only) with each of the texts, and the previews of the preview build,
// across the matrix or the shard of it.
struct CheckRequest {
  HostOptions host;
  PhoneSettings base;
  std::optional<HostOptions> previews;  // the preview build; none: the previews are not checked
  CheckMatrix matrix;
  std::vector<CheckText> texts;
  PlanShard shard;
  std::size_t threads = 0;    // drawing threads; 0: as many as the machine has cores
  bool keepPictures = false;  // so that worstPicture can draw a sighting's picture again
};

// What it found: every sighting, what was drawn of each widget and family, and how many
// pictures it drew against how many pictures of the matrix they stand for (an entry drawn
// alike in several locales or with several texts is drawn once).
class CheckOutcome {
 public:
  std::vector<Sighting> sightings;
  std::vector<WidgetCoverage> coverage;
  std::size_t drawn = 0;
  std::size_t checked = 0;

  // The picture of a sighting drawn again, as it was drawn; none for one not kept (an answer's
  // sighting of an answer without entries, or keepPictures not asked).
  std::optional<render::Picture> picture(const Sighting& sighting) const;

  // The entries drawn, each once however many askings it stood for, as they are drawn under a
  // picture's mode, tint, device, appearance and text size; with keepPictures only.
  std::size_t drawings() const { return kept_.size(); }
  render::RenderRequest drawingRequest(std::size_t drawing, const PhoneSettings& picture) const;

 private:
  friend class Collector;
  struct Kept;
  std::vector<std::shared_ptr<const Kept>> kept_;
};

// Runs the check; a HostError when the extension fails as the drawing commands fail.
CheckOutcome runCheck(const CheckRequest& request);

}  // namespace host::check
