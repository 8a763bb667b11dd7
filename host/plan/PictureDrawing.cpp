#include "host/plan/PictureDrawing.h"

#include <mutex>
#include <set>

#include "host/output/Say.h"
#include "host/render/CodePoint.h"
#include "host/support/HostError.h"
#include "terminal/Joined.h"

namespace host {
namespace {

// On standard error, each line once for the whole run: a gallery or a recorded set draws the
// same bundle many times, and its pictures' reports carry the warnings of each.
void reportWarnings(const render::RenderResult& result) {
  static std::mutex mutex;
  static std::set<std::string> said;
  for (const auto& warning : drawingWarnings(result)) {
    {
      std::lock_guard lock(mutex);
      if (!said.insert(warning).second) continue;
    }
    sayOn(stderr, "widgethost: " + warning);
  }
}

}  // namespace

render::RenderRequest renderRequestFor(const HostOptions& host, const WidgetInfo& widget,
                                       const PhoneSettings& settings, const ui::Node& view,
                                       WidgetSource source) {
  return render::RenderRequest{
      view,
      settings,
      widget.contentMarginsDisabled,
      host.extensionDirectory / "Assets",
      source == WidgetSource::widgets && settings.request == EntryRequest::placeholder,
      false};
}

std::vector<std::string> drawingWarnings(const render::RenderResult& result) {
  std::vector<std::string> warnings;
  for (const auto& name : result.missingImages)
    warnings.push_back("missing image \"" + name + "\", drawn as nothing");
  for (const auto& image : result.refusedImages)
    warnings.push_back("image \"" + image.name + "\" is " + std::to_string(image.pixelWidth) + "x" +
                       std::to_string(image.pixelHeight) + " pixels, more than the " +
                       std::to_string(kLargestImageArea) + " the phone draws; drawn as nothing");
  for (const auto& name : result.missingFonts)
    warnings.push_back("no bundle font \"" + name + "\", drawn in the machine's");
  for (const auto& line : result.fontSubstitutions) warnings.push_back(line);
  if (!result.missingGlyphs.empty()) {
    std::vector<std::string> characters;
    for (char32_t codePoint : result.missingGlyphs)
      characters.push_back(render::codePointName(codePoint));
    warnings.push_back("no font has a glyph for " + terminal::joined(characters, ", ") +
                       ": the phone draws " + (characters.size() == 1 ? "it" : "each") +
                       " as a box");
  }
  return warnings;
}

render::Rendering drawPicture(const render::RenderRequest& request) {
  try {
    render::Rendering rendering = render::render(request);
    reportWarnings(rendering.result);
    return rendering;
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot draw: ") + error.what());
  }
}

render::RenderResult drawPNG(const render::RenderRequest& request,
                             const std::filesystem::path& file, LinkPolicy links) {
  try {
    render::RenderResult result = render::renderPNG(request, file, links);
    reportWarnings(result);
    return result;
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot draw: ") + error.what());
  }
}

void writePicture(const render::Picture& picture, const std::filesystem::path& file,
                  LinkPolicy links) {
  try {
    render::writePNG(picture, file, links);
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot write a picture: ") + error.what());
  }
}

}  // namespace host
