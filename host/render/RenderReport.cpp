/*
 * Writes the settings and contents of a drawing as JSON. writeDrawnContent adds members to an
 * object its caller has already begun and must end, while the helpers each write one complete
 * value, so they are called right after a key or inside an array. Lists keep the order they have
 * in the result.
 */
#include "host/render/RenderReport.h"

#include <cmath>

#include "host/render/CodePoint.h"
#include "platform/foundation/JSONWriter.h"

namespace host::render {
namespace {

// Frames to a thousandth of a point: finer differences are rounding, not layout.
double rounded(double points) {
  // For example, 12.34567 becomes 12345.67, then 12346, then 12.346.
  return std::round(points * 1000) / 1000;
}

// Position and size are rounded separately, so x plus width can differ from the true right edge by
// up to a thousandth.
void writeFrame(foundation::JSONWriter& json, const Rect& frame) {
  json.beginObject();
  json.key("x");
  json.number(rounded(frame.x));
  json.key("y");
  json.number(rounded(frame.y));
  json.key("width");
  json.number(rounded(frame.width));
  json.key("height");
  json.number(rounded(frame.height));
  json.endObject();
}

void writeStrings(foundation::JSONWriter& json, const std::vector<std::string>& strings) {
  json.beginArray();
  for (const std::string& text : strings) json.string(text);
  json.endArray();
}

// Only the frame is rounded; the font size goes out as it is. A text without lines still gets an
// empty array, so the key is there for readers.
void writeText(foundation::JSONWriter& json, const DrawnText& text) {
  json.beginObject();
  json.key("string");
  json.string(text.text);
  json.key("frame");
  writeFrame(json, text.frame);
  json.key("fontSize");
  json.number(text.fontSize);
  json.key("lines");
  writeStrings(json, text.lines);
  json.key("truncated");
  json.boolean(text.truncated);
  json.key("directions");
  json.beginArray();
  for (ui::LayoutDirection direction : text.directions) json.string(names::name(direction));
  json.endArray();
  json.endObject();
}

void writeImage(foundation::JSONWriter& json, const DrawnImage& image) {
  json.beginObject();
  json.key("name");
  json.string(image.name);
  json.key("frame");
  writeFrame(json, image.frame);
  json.key("missing");
  json.boolean(image.missing);
  json.endObject();
}

}  // namespace

// Settings come from the request and the rest from the result, so both must belong to the same
// render.
void writeDrawnContent(foundation::JSONWriter& json, const RenderRequest& request,
                       const RenderResult& result) {
  json.key("locale");
  json.string(request.settings.locale.identifier());
  json.key("layoutDirection");
  json.string(names::name(request.settings.layoutDirection()));
  json.key("appearance");
  json.string(names::name(request.settings.appearance));
  json.key("textSize");
  json.string(names::name(request.settings.textSize));
  json.key("texts");
  json.beginArray();
  for (const DrawnText& text : result.texts) writeText(json, text);
  json.endArray();
  json.key("images");
  json.beginArray();
  // Missing images are listed too, told apart by their flag.
  for (const DrawnImage& image : result.images) writeImage(json, image);
  json.endArray();
  json.key("missingGlyphs");
  json.beginArray();
  for (char32_t codePoint : result.missingGlyphs) json.string(codePointName(codePoint));
  json.endArray();
}

}  // namespace host::render
