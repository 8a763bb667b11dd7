/*
 * Flags a picture whose result is marked with the container background notice. That mark alone
 * decides, so no OS version is tested here, and badness is a constant 1.
 */
#include "host/check/NoContainerBackground.h"

namespace host::check {
namespace {

std::optional<Observation> observe(const CheckedPicture& picture) {
  if (!picture.result.containerBackgroundNotice) return std::nullopt;
  return Observation{"the view declares no container background", 1};
}

}  // namespace

const PictureRule kNoContainerBackground{
    {"container-background", Severity::error, "No container background",
     "From OS 17 on the phone shows its notice to adopt the container background in place of a "
     "widget whose view declares none."},
    &observe};

}  // namespace host::check
