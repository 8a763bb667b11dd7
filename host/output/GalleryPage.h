#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/settings/PhoneSettings.h"

namespace host {

// One column of the gallery: how the home screen shows a widget.
struct GalleryColumn {
  foundation::OperatingSystemVersion os;
  RenderMode mode = RenderMode::fullColor;
  ui::ColorScheme appearance = ui::ColorScheme::light;

  std::string label() const;  // "OS 18.0, accented, dark"
};

// Every OS the host offers, in full color, and the accented home screen where there is one;
// all of them light, then all of them dark, so that each picture's left neighbour differs from
// it in the OS or the mode alone.
std::vector<GalleryColumn> galleryColumns();

struct GalleryCell {
  // The picture shown, relative to the page; none when the OS does not offer the widget or the
  // picture could not be drawn (`error` says why).
  std::optional<std::string> file;
  // The column to the left whose picture, byte for byte, this one is (its file is `file`), or
  // whose reason for having none is this one's.
  std::optional<std::size_t> sameAsColumn;
  std::optional<std::string> url;  // where a tap on the picture leads, shown as text
  int widthPoints = 0;
  int heightPoints = 0;
  // What is wrong with the picture (PictureNotes.h card).
  std::vector<std::string> notes;
  // Why there is no picture: the widget answered no entry, or it could not be drawn.
  std::optional<std::string> error;
};

// A widget in one family, one cell a column.
struct GalleryRow {
  std::string kind;
  std::string displayName;
  std::string description;
  widgetkit::WidgetFamily family = widgetkit::WidgetFamily::systemSmall;
  std::vector<GalleryCell> cells;
};

struct GallerySection {
  std::string title;
  std::string explanation;
  std::vector<GalleryRow> rows;
};

// A setting every picture of the page is drawn with, as the header names it.
struct GallerySetting {
  std::string name;   // "Text size"
  std::string value;  // "large"
};

struct GalleryPage {
  std::vector<GallerySetting> settings;
  std::vector<GalleryColumn> columns;
  std::vector<GallerySection> sections;
  std::optional<std::string> note;  // what the page leaves out, and how to see it
  // What is true of every picture alike (PictureNotes.h page), said once in the footer.
  std::vector<std::string> notices;
};

// The page as an HTML document that reads in a light and a dark browser alike. Every picture
// is shown at its size in points, as the phone shows widgets side by side; a click enlarges it.
std::string galleryHTML(const GalleryPage& page);

}  // namespace host
