#pragma once

#include <cstdint>
#include <string>

#include "host/preview/PictureStore.h"
#include "host/preview/PreviewFrame.h"
#include "host/preview/PreviewVariants.h"

namespace host::preview {

// The JSON the page reads. Pictures go into `store`; the JSON carries their links.
// The controls' choices; `initial` (the command line's) is chosen first.
std::string controlsJSON(const PhoneSettings& initial);
// What every picture shares is said once, in "notices"; the frame names the seed it was drawn
// with.
std::string frameJSON(const PreviewFrame& frame, const PhoneSettings& settings,
                      std::uint64_t generation, PictureStore& store);
std::string timelineJSON(const PreviewTimeline& timeline, PictureStore& store);
std::string variantsJSON(const PreviewVariants& variants, PictureStore& store);
// {"error": text}: what a refused request answers.
std::string errorJSON(const std::string& error);

}  // namespace host::preview
