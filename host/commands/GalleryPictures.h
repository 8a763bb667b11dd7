#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "host/commands/Invocation.h"
#include "host/extension/ExtensionClient.h"
#include "host/extension/WidgetSource.h"
#include "host/output/GalleryPage.h"

// The gallery's pictures: what its sections ask every widget for, drawn in every column as one
// plan and written into its folder, each with what its card is to say.
namespace host {

// A section of the page, as the gallery draws it: one request of every widget, or each
// preview's own entries.
struct GalleryPart {
  EntryRequest request;  // of a widget; a preview gives its own entries
  const char* title;
  const char* explanation;
  const char* prefix;  // of the section's file names
};

// The sections the gallery shows: the snapshots, and under --read-only each widget's current
// timeline too; or the previews.
std::vector<GalleryPart> galleryParts(const PhoneSettings& settings, WidgetSource source);

// A picture's place: section, widget, family and column.
using GalleryPlace = std::tuple<std::size_t, std::string, widgetkit::WidgetFamily, std::size_t>;

// A picture as written, or why there is none, and what the page and the report say of it.
struct GalleryPicture {
  PhoneSettings settings;
  std::optional<std::string> url;
  int pixelWidth = 0;
  int pixelHeight = 0;
  std::string file;  // in the gallery's folder; empty when `error` says why there is none
  std::vector<std::string> warnings;
  std::vector<std::string> notes;  // the card's
  std::optional<std::string> error;
  bool drawingFailed = false;  // a picture that could not be drawn, not an answer without one
};

// Every picture of the gallery, by its place, written as soon as it is drawn; what is true of
// all of them; and the widgets each launch listed, in the order of the launches.
struct GalleryPictures {
  std::mutex mutex;
  std::map<GalleryPlace, GalleryPicture> drawn;
  std::set<std::string> notices;
  std::vector<std::vector<WidgetInfo>> widgets;
};

// Draws every picture of the sections in every column into `out`, written as soon as each is
// drawn: a request answered with no entry, or a picture that cannot be drawn, gets a card that
// says why. Throws what the run threw: an extension that failed, a picture that cannot be
// written.
void drawGallery(const Invocation& invocation, const std::filesystem::path& out,
                 WidgetSource source, const std::vector<GalleryPart>& sections,
                 const std::vector<GalleryColumn>& columns, GalleryPictures& pictures);

}  // namespace host
