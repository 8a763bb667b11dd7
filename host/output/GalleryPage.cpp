#include "host/output/GalleryPage.h"

#include "host/markup/Markup.h"
#include "host/output/PageStyle.h"

namespace host {
namespace {

using markup::markupEscaped;

std::string cellHTML(const GalleryPage& page, const GalleryCell& cell) {
  if (!cell.file) return "<td class=\"same\">not offered on this OS</td>";
  const std::string link = cell.url.value_or("");
  std::string html = "<td>";
  if (cell.sameAsColumn) {
    html += "<p class=\"same\">Same picture as " +
            markupEscaped(page.columns[*cell.sameAsColumn].label()) + "</p>";
  } else {
    const std::string image = "<img src=\"" + markup::markupLinkTarget(*cell.file).value_or("") +
                              "\" width=\"" + std::to_string(cell.widthPoints) + "\" height=\"" +
                              std::to_string(cell.heightPoints) + "\" alt=\"" +
                              markupEscaped(*cell.file) + "\">";
    // A link the page may not follow (a script's scheme) leaves the picture unlinked.
    const auto target = cell.url ? markup::markupLinkTarget(link) : std::nullopt;
    html += target ? "<a href=\"" + *target + "\">" + image + "</a>" : image;
  }
  html += "<code class=\"link\">" + (cell.url ? markupEscaped(link) : "no tap URL") + "</code>";
  return html + "</td>";
}

std::string sectionHTML(const GalleryPage& page, const GallerySection& section) {
  std::string html = "<h2>" + markupEscaped(section.title) + "</h2>\n<p>" +
                     markupEscaped(section.explanation) + "</p>\n<table>\n<tr><th>Widget</th>";
  for (const auto& column : page.columns) html += "<th>" + markupEscaped(column.label()) + "</th>";
  html += "</tr>\n";
  for (const auto& row : section.rows) {
    html += "<tr><th class=\"widget\">" + markupEscaped(row.displayName) +
            "<br><span class=\"muted\">" + markupEscaped(row.description) + "</span><br>" +
            "<span class=\"muted\">" + markupEscaped(row.kind) + ", " +
            markupEscaped(widgetkit::name(row.family)) + "</span></th>";
    for (const auto& cell : row.cells) html += cellHTML(page, cell);
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace

std::string GalleryColumn::label() const {
  return "OS " + os.text() + (mode == RenderMode::accented ? ", accented, " : ", full color, ") +
         std::string(names::name(appearance));
}

std::vector<GalleryColumn> galleryColumns() {
  std::vector<GalleryColumn> columns;
  for (ui::ColorScheme appearance : {ui::ColorScheme::light, ui::ColorScheme::dark})
    for (GalleryColumn column : {GalleryColumn{{16, 0, 0}, RenderMode::fullColor},
                                 GalleryColumn{{17, 0, 0}, RenderMode::fullColor},
                                 GalleryColumn{{18, 0, 0}, RenderMode::fullColor},
                                 GalleryColumn{{18, 0, 0}, RenderMode::accented}}) {
      column.appearance = appearance;
      columns.push_back(column);
    }
  return columns;
}

std::string galleryHTML(const GalleryPage& page) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>Widget gallery</title>\n";
  html += kPageStyle;
  html += "</head><body>\n<h1>Widget gallery</h1>\n<p>Drawn for the device " +
          markupEscaped(page.device) +
          ". Each picture links to its tap URL, written beneath it. The accented home screen "
          "exists from OS 18 on; each OS and mode is shown in the light and the dark "
          "appearance.</p>\n";
  if (page.note) html += "<p class=\"muted\">" + markupEscaped(*page.note) + "</p>\n";
  for (const auto& section : page.sections) html += sectionHTML(page, section);
  return html + "</body></html>\n";
}

}  // namespace host
