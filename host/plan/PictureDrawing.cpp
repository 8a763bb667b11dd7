/*
 * Turns a view and its settings into a render request, draws it in memory or to a file, and puts
 * into words what came out differently. Both ways of drawing pass their result to reportWarnings,
 * which remembers across the whole process what it has said, while drawingWarnings and
 * pictureNotes build lists from such a result for the caller to keep. A RenderError from drawing
 * or writing is rethrown as a HostError.
 */
#include "host/plan/PictureDrawing.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>

#include "host/output/Say.h"
#include "host/render/CodePoint.h"
#include "host/support/HostError.h"
#include "host/support/RunFooter.h"
#include "terminal/Excerpt.h"
#include "terminal/Joined.h"

namespace host {
namespace {

// The texts the picture shows cut short, each by the start of what it says.
std::vector<std::string> cutTexts(const render::RenderResult& result) {
  constexpr std::size_t kShownLength = 40;
  std::vector<std::string> cut;
  for (const auto& text : result.texts)
    if (text.truncated)
      cut.push_back("the text " + terminal::quoted(text.text, kShownLength) + " is cut short");
  return cut;
}

std::optional<std::string> missingGlyphs(const render::RenderResult& result) {
  if (result.missingGlyphs.empty()) return std::nullopt;
  std::vector<std::string> characters;
  for (char32_t codePoint : result.missingGlyphs)
    characters.push_back(render::codePointName(codePoint));
  // One character gives "the phone draws it as a box", several give "the phone draws each as a
  // box".
  return "no font has a glyph for " + terminal::joined(characters, ", ") + ": the phone draws " +
         (characters.size() == 1 ? "it" : "each") + " as a box";
}

// What the picture drew otherwise than its view asked, but for its cut texts, which its line
// or card shows, and the fonts that stood in, which the run's footer says once.
std::vector<std::string> drawnOtherwise(const render::RenderResult& result) {
  std::vector<std::string> warnings;
  for (const auto& name : result.missingImages)
    warnings.push_back("missing image \"" + name + "\", drawn as nothing");
  // Unlike a missing image, this one was found but has more pixels than kLargestImageArea, so its
  // size is given beside the limit.
  for (const auto& image : result.refusedImages)
    warnings.push_back("image \"" + image.name + "\" is " + std::to_string(image.pixelWidth) + "x" +
                       std::to_string(image.pixelHeight) + " pixels, more than the " +
                       std::to_string(kLargestImageArea) + " the phone draws; drawn as nothing");
  for (const auto& name : result.missingFonts)
    warnings.push_back("no bundle font \"" + name + "\", drawn in the machine's");
  if (auto glyphs = missingGlyphs(result)) warnings.push_back(*glyphs);
  return warnings;
}

// On standard error, each line once for the whole run: a gallery or a recorded set draws the
// same bundle many times, and its pictures' reports carry the warnings of each.
void reportWarnings(const render::RenderResult& result) {
  // Shared by all pictures and threads of the process, so the set is touched only under the mutex.
  static std::mutex mutex;
  static std::set<std::string> said;
  for (const auto& line : result.fontSubstitutions) footer::note(line);
  for (const auto& warning : drawnOtherwise(result)) {
    {
      std::lock_guard lock(mutex);
      // insert reports false for a line already in the set, so an image missing from forty
      // pictures is named once. The lock ends with this block: the line is written outside it and
      // holds up no other thread's lookup.
      if (!said.insert(warning).second) continue;
    }
    sayOn(stderr, "widgethost: " + warning);
  }
}

}  // namespace

render::RenderRequest renderRequestFor(const HostOptions& host, const WidgetInfo& widget,
                                       const PhoneSettings& settings, const ui::Node& view,
                                       WidgetSource source) {
  // The last value is true just for a widget's placeholder, which is drawn redacted; a placeholder
  // from another source is drawn as its view stands.
  return render::RenderRequest{
      view, settings, widget.contentMarginsDisabled, host.extensionDirectory / "Assets",
      source == WidgetSource::widgets && settings.request == EntryRequest::placeholder};
}

std::vector<std::string> drawingWarnings(const render::RenderResult& result) {
  // Unlike reportWarnings, this leaves nothing out: cut texts and font substitutions follow the
  // rest, and what earlier pictures already warned of is kept, so each picture's list is complete
  // by itself.
  std::vector<std::string> warnings = drawnOtherwise(result);
  std::ranges::copy(cutTexts(result), std::back_inserter(warnings));
  std::ranges::copy(result.fontSubstitutions, std::back_inserter(warnings));
  return warnings;
}

std::vector<std::string> pictureNotes(const render::RenderResult& result) {
  // Missing images and fonts are left to drawingWarnings.
  std::vector<std::string> notes = cutTexts(result);
  if (auto glyphs = missingGlyphs(result)) notes.push_back(*glyphs);
  return notes;
}

render::Rendering drawPicture(const render::RenderRequest& request) {
  try {
    render::Rendering rendering = render::render(request);
    // Reached only when render did not throw, so a failed picture adds no warnings.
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
    // Only writes: warnings are reported where a picture is drawn, not here.
    render::writePNG(picture, file, links);
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot write a picture: ") + error.what());
  }
}

}  // namespace host
