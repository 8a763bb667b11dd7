/*
 * Flags a picture whose result carries no tap URL; one that is present passes here whatever it
 * holds. Badness is a constant 1.
 */
#include "host/check/MissingTapURL.h"

namespace host::check {
namespace {

std::optional<Observation> observe(const CheckedPicture& picture) {
  if (picture.result.url) return std::nullopt;
  return Observation{"the view attaches no widgetURL", 1};
}

}  // namespace

const PictureRule kMissingTapURL{
    {"tap-url-missing", Severity::warning, "No tap URL",
     "A tap on the widget opens the app where it starts, not at what the widget shows."},
    &observe};

}  // namespace host::check
