/*
 * Lets previews go through the paths made for widgets. A preview is looked up by name and family,
 * with failures worded for the user, and can be recast as a WidgetInfo whose kind is the preview's
 * name.
 */
#include "host/extension/PreviewBuild.h"

#include "cli/Nearest.h"
#include "host/support/HostError.h"
#include "terminal/Excerpt.h"
#include "terminal/Joined.h"

namespace host {
namespace {

std::vector<std::string> names(const std::vector<PreviewInfo>& previews) {
  std::vector<std::string> each;
  for (const auto& preview : previews) each.push_back(preview.name);
  return each;
}

}  // namespace

std::filesystem::path previewBundleBeside(const std::filesystem::path& shipping) {
  return shipping.parent_path() / kPreviewBundleName;
}

// The result refers to an element of `previews`, so the vector must outlive it and stay
// unmodified.
const PreviewInfo& requirePreview(const std::vector<PreviewInfo>& previews, std::string_view name,
                                  widgetkit::WidgetFamily family) {
  // Checked first, because with an empty list the closing message would have no names to offer.
  if (previews.empty())
    throw UsageError("the extension declares no previews (they are in its preview build, " +
                     std::string(kPreviewBundleName) + ")");
  for (const auto& preview : previews) {
    // The first preview of that name decides: if it lacks the family, the search ends in an error
    // and no later entry is tried.
    if (preview.name != name) continue;
    if (!preview.supports(family))
      throw UsageError("the preview " + preview.name + " is not offered in the family " +
                       std::string(widgetkit::name(family)));
    return preview;
  }
  // Stays empty when no name is near enough, which drops the hint from the message.
  std::string guess;
  if (auto nearest = cli::nearestName(name, names(previews)))
    guess = "; did you mean \"" + *nearest + "\"?";
  throw UsageError("no preview named " + terminal::quoted(name) + guess +
                   " (the extension declares " + terminal::joined(names(previews), ", ") + ")");
}

WidgetInfo asWidget(const PreviewInfo& preview) {
  return WidgetInfo{preview.name,
                    preview.name,
                    preview.widgetKind ? "a preview of " + *preview.widgetKind : "a preview",
                    preview.families,
                    preview.contentMarginsDisabled,
                    std::nullopt,
                    {}};
}

}  // namespace host
