#pragma once

#include <cstdint>
#include <string>

#include "host/preview/PictureStore.h"
#include "host/preview/PreviewFrame.h"

namespace host::preview {

// The JSON the page reads. Pictures go into `store`; the JSON carries their links.
// The controls' choices; `initial` (the command line's) is chosen first.
std::string controlsJSON(const PhoneSettings& initial);
std::string frameJSON(const PreviewFrame& frame, std::uint64_t generation, PictureStore& store);
std::string timelineJSON(const PreviewTimeline& timeline, PictureStore& store);
// {"error": text}: what a refused request answers.
std::string errorJSON(const std::string& error);

}  // namespace host::preview
