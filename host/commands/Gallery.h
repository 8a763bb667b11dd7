#pragma once

#include <filesystem>

#include "host/commands/Commands.h"
#include "host/extension/WidgetSource.h"

namespace host {

// Draws every widget in every family in every gallery column (GalleryPage.h) into `out` with
// an index.html grid: the snapshots, and under --read-only the user's current timeline too.
// Pictures are drawn side by side, each written as it is done; one identical to its left neighbour
// is kept once.
// With previews, the first entry of each preview declared in code instead.
void gallery(const GlobalOptions& options, const std::filesystem::path& out, OutputForm form,
             WidgetSource source = WidgetSource::widgets);

}  // namespace host
