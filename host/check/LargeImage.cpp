/*
 * Reports the worst of the images refused while a picture was drawn. The refusal itself is decided
 * before observe runs, which only ranks the list; an empty list gives no observation.
 */
#include "host/check/LargeImage.h"

#include "host/rules/PhoneRules.h"

namespace host::check {
namespace {

std::optional<Observation> observe(const CheckedPicture& picture) {
  std::optional<Observation> worst;
  for (const render::RefusedImage& image : picture.result.refusedImages) {
    // Widened before multiplying, so large sides cannot overflow an integer.
    const double area = double(image.pixelWidth) * double(image.pixelHeight);
    // Badness is a ratio: twice the allowed area gives 2. Of equals the first is kept.
    const double over = area / double(kLargestImageArea);
    if (worst && worst->badness >= over) continue;
    worst = Observation{"image \"" + image.name + "\" is " + std::to_string(image.pixelWidth) +
                            "x" + std::to_string(image.pixelHeight) + " pixels, over the " +
                            std::to_string(kLargestImageArea) + " the phone draws",
                        over};
  }
  return worst;
}

}  // namespace

const PictureRule kLargeImage{
    {"image-area", Severity::error, "Image too large to draw",
     "The phone refuses an image of a larger area than it allows and draws nothing in its place."},
    &observe};

}  // namespace host::check
