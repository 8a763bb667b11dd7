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
  // The picture shown, relative to the page; none when the OS does not offer the widget.
  std::optional<std::string> file;
  // The column to the left whose picture, byte for byte, this one is; its file is `file`.
  std::optional<std::size_t> sameAsColumn;
  std::optional<std::string> url;  // where a tap on the picture leads
  int widthPoints = 0;
  int heightPoints = 0;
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

struct GalleryPage {
  std::string device;
  std::vector<GalleryColumn> columns;
  std::vector<GallerySection> sections;
  std::optional<std::string> note;  // what the page leaves out, and how to see it
};

// The page as an HTML document that reads in a light and a dark browser alike.
std::string galleryHTML(const GalleryPage& page);

}  // namespace host
