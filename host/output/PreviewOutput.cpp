/*
 * Writes the extension's previews as JSON or as lines for people. Both forms take the families
 * from familyNames, so they show the same names in the same order.
 */
#include "host/output/PreviewOutput.h"
#include "terminal/Joined.h"

#include "host/output/Output.h"
#include "platform/foundation/JSONWriter.h"

namespace host {
namespace {

std::vector<std::string> familyNames(const PreviewInfo& preview) {
  std::vector<std::string> names;
  for (auto family : preview.families) names.emplace_back(widgetkit::name(family));
  return names;
}

}  // namespace

std::string previewsJSON(const std::vector<PreviewInfo>& previews) {
  foundation::JSONWriter json;
  json.beginArray();
  for (const auto& preview : previews) {
    json.beginObject();
    json.key("name");
    json.string(preview.name);
    json.key("widget");
    // The key is written either way: a preview tied to no widget kind has null here and "(view)"
    // in previewsText.
    if (preview.widgetKind)
      json.string(*preview.widgetKind);
    else
      json.null();
    json.key("families");
    json.beginArray();
    for (const auto& family : familyNames(preview)) json.string(family);
    json.endArray();
    json.key("contentMarginsDisabled");
    json.boolean(preview.contentMarginsDisabled);
    json.endObject();
  }
  json.endArray();
  return std::move(json).text() + "\n";
}

std::string previewsText(const std::vector<PreviewInfo>& previews) {
  // People get a sentence when there are no previews; previewsJSON gives an empty array, which a
  // program reads like any other.
  if (previews.empty()) return "the extension declares no previews\n";
  std::string text;
  for (const auto& preview : previews) {
    text += preview.name + (preview.widgetKind ? " (widget " + *preview.widgetKind + ")\n"
                                               : std::string(" (view)\n"));
    text += "  families: " + terminal::joined(familyNames(preview), ", ") + "\n";
    // The choice below yields a plain character pointer, which cannot be added to a literal, so
    // the line starts from a std::string.
    text += std::string("  content margins: ") +
            (preview.contentMarginsDisabled ? "disabled" : "default") + "\n";
  }
  return text;
}

}  // namespace host
