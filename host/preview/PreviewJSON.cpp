/*
 * Writes the JSON replies of the preview: the page's controls, a frame, a timeline, a set of
 * variants or a lone error. Writing has a side effect: picture puts each PNG in the PictureStore
 * and writes only the link it gets back, so the store passed in must be the one that answers those
 * links. The functions that write pictures also gather pointers to them, and notices then writes
 * what they share once for the whole reply. Free text goes through text, which copes with bytes
 * that are not UTF-8.
 */
#include "host/preview/PreviewJSON.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

#include "host/preview/PreviewVariants.h"
#include "host/rules/PhoneRules.h"
#include "host/settings/SettingsTable.h"

#include "host/settings/DeviceProfile.h"
#include "platform/foundation/JSONWriter.h"

namespace host::preview {
namespace {

using foundation::JSONWriter;

// What the extension prints need not be UTF-8; the page gets it with the other bytes as '?'.
void text(JSONWriter& writer, const std::string& value) {
  try {
    writer.string(value);
  } catch (const std::invalid_argument&) {
    std::string ascii = value;
    // Plain char may be signed, and then 0xE9 is negative and would not compare as 0x80 or more
    // without the cast.
    for (char& c : ascii)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    writer.string(ascii);
  }
}

void texts(JSONWriter& writer, const std::string& key, const std::vector<std::string>& values) {
  writer.key(key);
  writer.beginArray();
  for (const auto& value : values) text(writer, value);
  writer.endArray();
}

void optionalText(JSONWriter& writer, const std::string& key, const std::string& value) {
  writer.key(key);
  // An empty string goes out as null, but the key is written either way.
  if (value.empty())
    writer.null();
  else
    text(writer, value);
}

void picture(JSONWriter& writer, const PreviewPicture& drawn, PictureStore& store) {
  writer.beginObject();
  writer.key("date");
  writer.string(drawn.date.iso8601());
  writer.key("png");
  // An undrawn picture takes no number in the store. A drawn one gets a new link each time it is
  // written, even from the same frame.
  if (drawn.png.empty())
    writer.null();
  else
    writer.string(store.store(drawn.png));
  writer.key("width");
  writer.number(std::int64_t(drawn.pointWidth));
  writer.key("height");
  writer.number(std::int64_t(drawn.pointHeight));
  writer.key("url");
  if (drawn.url)
    text(writer, *drawn.url);
  else
    writer.null();
  texts(writer, "texts", drawn.texts);
  texts(writer, "notes", drawn.notes);
  writer.key("tree");
  text(writer, drawn.tree);
  optionalText(writer, "error", drawn.error);
  writer.endObject();
}

void card(JSONWriter& writer, const PreviewCard& shown, PictureStore& store) {
  writer.beginObject();
  writer.key("kind");
  text(writer, shown.kind);
  writer.key("displayName");
  text(writer, shown.displayName);
  writer.key("family");
  writer.string(widgetkit::name(shown.family));
  writer.key("entryCount");
  // Counts the whole timeline, so it can exceed the length of the array below: 20 beside 16
  // entries, when the strip was cut.
  writer.number(std::int64_t(shown.entryCount));
  writer.key("entries");
  writer.beginArray();
  for (const auto& entry : shown.entries) picture(writer, entry, store);
  writer.endArray();
  optionalText(writer, "error", shown.error);
  writer.endObject();
}

void cards(JSONWriter& writer, const std::string& key, const std::vector<PreviewCard>& shown,
           PictureStore& store) {
  writer.key(key);
  writer.beginArray();
  for (const auto& each : shown) card(writer, each, store);
  writer.endArray();
}

// What the pictures share, once each (PictureNotes.h page).
void notices(JSONWriter& writer, const std::vector<const PreviewPicture*>& pictures) {
  // The set drops repeats and sorts: a warning on 16 pictures is written once, and the order is by
  // bytes, not by drawing.
  std::set<std::string> shared;
  for (const PreviewPicture* shown : pictures)
    shared.insert(shown->shared.begin(), shown->shared.end());
  texts(writer, "notices", std::vector<std::string>(shared.begin(), shared.end()));
}

std::vector<const PreviewPicture*> picturesOf(const std::vector<PreviewCard>& shown) {
  // The pointers lead into the caller's cards, which must outlive this list and stay unchanged.
  std::vector<const PreviewPicture*> pictures;
  for (const auto& each : shown)
    for (const auto& entry : each.entries) pictures.push_back(&entry);
  return pictures;
}

void error(JSONWriter& writer, const std::string& value) {
  writer.key("error");
  if (value.empty())
    writer.null();
  else
    text(writer, value);
}

template <typename E>
void names(JSONWriter& writer) {
  writer.beginArray();
  for (const auto& entry : nameTable(E{})) writer.string(entry.name);
  writer.endArray();
}

}  // namespace

std::string controlsJSON(const PhoneSettings& initial) {
  JSONWriter writer;
  writer.beginObject();
  writer.key("devices");
  writer.beginArray();
  for (const auto& profile : deviceProfiles()) writer.string(profile.name);
  writer.endArray();
  writer.key("defaultDevice");
  writer.string(initial.device.name);
  writer.key("os");
  writer.beginArray();
  for (const auto& os : kDrawnOSVersions) writer.string(os.text());
  writer.endArray();
  writer.key("defaultOS");
  writer.string(initial.os.text());
  writer.key("modes");
  names<RenderMode>(writer);
  writer.key("appearances");
  names<ui::ColorScheme>(writer);
  writer.key("defaultAppearance");
  // Lookup before :: skips functions, so this is the namespace names and not the template above.
  writer.string(names::name(initial.appearance));
  writer.key("textSizes");
  names<ui::ContentSizeCategory>(writer);
  writer.key("defaultTextSize");
  writer.string(names::name(initial.textSize));
  writer.key("defaultLocale");
  writer.string(initial.locale.identifier());
  writer.key("available");
  writer.beginObject();
  // Settings that are not on the page are left out rather than written as false.
  for (const Setting& setting : settingsTable()) {
    if (!setting.onPage) continue;
    writer.key(setting.name);
    writer.boolean(true);
  }
  writer.endObject();
  writer.key("defaultSeed");
  writeSetting(writer, initial, "seed");
  writer.key("variantSettings");
  writer.beginArray();
  for (std::string_view setting : kVariantSettings) writer.string(setting);
  writer.endArray();
  writer.key("variantLocales");
  writer.string(kVariantLocales);
  // The same bound drawTimeline checks, so the page can learn the longest span it may ask for.
  writer.key("maximumHours");
  writer.number(std::int64_t(kMaximumTimelineHours));
  writer.endObject();
  return std::move(writer).text();
}

std::string frameJSON(const PreviewFrame& frame, const PhoneSettings& settings,
                      std::uint64_t generation, PictureStore& store) {
  JSONWriter writer;
  writer.beginObject();
  writer.key("generation");
  writer.number(std::int64_t(generation));
  writer.key("seed");
  writeSetting(writer, settings, "seed");
  cards(writer, "widgets", frame.widgets, store);
  cards(writer, "previews", frame.previews, store);
  optionalText(writer, "previewsError", frame.previewsError);
  // Widgets and previews are pooled, so a notice found in both is written once for the frame.
  std::vector<const PreviewPicture*> pictures = picturesOf(frame.widgets);
  std::ranges::copy(picturesOf(frame.previews), std::back_inserter(pictures));
  notices(writer, pictures);
  texts(writer, "stdout", frame.standardOutput);
  error(writer, frame.error);
  writer.endObject();
  return std::move(writer).text();
}

std::string timelineJSON(const PreviewTimeline& timeline, PictureStore& store) {
  JSONWriter writer;
  writer.beginObject();
  writer.key("reloads");
  writer.beginArray();
  std::vector<const PreviewPicture*> pictures;
  for (const auto& reload : timeline.reloads) {
    writer.beginObject();
    writer.key("at");
    writer.string(reload.at.iso8601());
    writer.key("entries");
    writer.beginArray();
    // Taken by reference because its address is kept: a copy would be gone before notices reads
    // it.
    for (const auto& drawn : reload.entries) {
      picture(writer, drawn, store);
      pictures.push_back(&drawn);
    }
    writer.endArray();
    writer.endObject();
  }
  writer.endArray();
  notices(writer, pictures);
  error(writer, timeline.error);
  writer.endObject();
  return std::move(writer).text();
}

std::string variantsJSON(const PreviewVariants& variants, PictureStore& store) {
  JSONWriter writer;
  writer.beginObject();
  writer.key("variants");
  writer.beginArray();
  std::vector<const PreviewPicture*> pictures;
  // A variant that could not be drawn still appears, with a null png and its picture's own error;
  // the error after the array belongs to the variants as a whole.
  for (const auto& variant : variants.variants) {
    writer.beginObject();
    writer.key("value");
    text(writer, variant.value);
    writer.key("picture");
    picture(writer, variant.picture, store);
    writer.endObject();
    pictures.push_back(&variant.picture);
  }
  writer.endArray();
  notices(writer, pictures);
  error(writer, variants.error);
  writer.endObject();
  return std::move(writer).text();
}

std::string errorJSON(const std::string& value) {
  JSONWriter writer;
  writer.beginObject();
  // Uses the same key that the frame, timeline and variants replies end with, so a failure reads
  // alike in each.
  error(writer, value);
  writer.endObject();
  return std::move(writer).text();
}

}  // namespace host::preview
