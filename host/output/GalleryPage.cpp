/*
 * Builds the gallery as one HTML string: galleryHTML writes the head, the settings and the footer,
 * sectionHTML a table for each section, and cellHTML chooses what a cell shows. Columns tie the
 * parts together by position: the headings, the cells of a row and sameAsColumn all count along
 * page.columns. Text from the page's data is escaped as it joins the markup, and picture paths go
 * through markupLinkTarget. The closing script finds the pictures by the class pictureHTML gives
 * their links.
 */
#include "host/output/GalleryPage.h"

#include "host/markup/Markup.h"
#include "host/output/PageStyle.h"

namespace host {
namespace {

using markup::markupEscaped;

// Pictures at their size in points, however wide that makes the table; the notes in the warm
// colour of the live page's warnings.
constexpr const char* kGalleryStyle =
    "<style>\n"
    ".scroll{overflow-x:auto}table.gallery td{max-width:none;min-width:160px}"
    "table.gallery img.picture{max-width:none}a.enlarge{display:block;cursor:zoom-in}"
    "table.gallery code.link{display:block;max-width:320px;margin-top:4px}\n"
    "dl.settings{display:flex;flex-wrap:wrap;gap:4px 24px}dl.settings div{display:flex;gap:6px}"
    "dl.settings dt{font-weight:600}dl.settings dd{margin:0}\n"
    "ul.notes{color:#a04a00;margin:4px 0;padding-left:16px;font-size:12px;max-width:320px}"
    "p.error{color:#c00;max-width:320px;white-space:pre-wrap}\n"
    "@media (prefers-color-scheme:dark){ul.notes{color:#fc6}p.error{color:#ff8080}}\n"
    "dialog#enlarged{border:1px solid var(--line);background:var(--card);color:var(--text)}"
    "dialog#enlarged img{max-width:90vw;max-height:85vh;width:auto;height:auto}\n"
    "</style>\n";

// A click shows the picture at its own pixels in a dialog, and another click closes it; without
// scripts the link opens the picture itself.
constexpr const char* kEnlargeScript =
    "<dialog id=\"enlarged\"><img alt=\"\"><p class=\"muted\"></p></dialog>\n"
    "<script>\n"
    "'use strict';\n"
    "const enlarged = document.getElementById('enlarged');\n"
    "for (const link of document.querySelectorAll('a.enlarge')) {\n"
    "  link.addEventListener('click', (event) => {\n"
    "    event.preventDefault();\n"
    "    const image = enlarged.querySelector('img');\n"
    "    image.src = link.getAttribute('href');\n"
    "    image.alt = link.querySelector('img').alt;\n"
    "    enlarged.querySelector('p').textContent = image.alt + ' (click to close)';\n"
    "    enlarged.showModal();\n"
    "  });\n"
    "}\n"
    "enlarged.addEventListener('click', () => enlarged.close());\n"
    "</script>\n";

// An empty list gives no markup at all, so a cell without notes holds no empty list. The items are
// escaped, but listClass goes in as it stands and has to be a plain class name.
std::string listHTML(const std::vector<std::string>& items, const char* listClass) {
  if (items.empty()) return "";
  std::string html = std::string("<ul class=\"") + listClass + "\">";
  for (const auto& item : items) html += "<li>" + markupEscaped(item) + "</li>";
  return html + "</ul>";
}

// The cell must have a file, which cellHTML has checked by then. One target serves both the link
// and the image, so the script can show the picture from the link's href. The width and height are
// in points, so a picture with more pixels than points is scaled down to its size on the phone. A
// path that markupLinkTarget refuses leaves the target empty.
std::string pictureHTML(const GalleryCell& cell) {
  const std::string target = markup::markupLinkTarget(*cell.file).value_or("");
  return R"(<a class="enlarge" href=")" + target + R"("><img class="picture" src=")" + target +
         R"(" width=")" + std::to_string(cell.widthPoints) + R"(" height=")" +
         std::to_string(cell.heightPoints) + R"(" alt=")" + markupEscaped(*cell.file) + R"("></a>)";
}

// sameAsColumn must be set and lie within page.columns, as neither is checked here. With the
// columns of galleryColumns, index 3 is named "OS 18.0, accented, light".
std::string sameAsHTML(const GalleryPage& page, const GalleryCell& cell, const char* what) {
  return std::string("<p class=\"same\">") + what +
         markupEscaped(page.columns[*cell.sameAsColumn].label()) + "</p>";
}

std::string cellHTML(const GalleryPage& page, const GalleryCell& cell) {
  // Errors are settled before the missing file: a cell that failed has no file either, and would
  // otherwise read as not offered. An error shared with a column to the left comes first of all,
  // so that its text is not repeated.
  if (cell.error && cell.sameAsColumn)
    return "<td>" + sameAsHTML(page, cell, "No picture, as in ") + "</td>";
  if (cell.error) return "<td><p class=\"error\">" + markupEscaped(*cell.error) + "</p></td>";
  if (!cell.file) return "<td class=\"same\">not offered on this OS</td>";
  std::string html = "<td>";
  // A repeated picture is named and not shown again, and its notes are left out below. Its tap URL
  // is still written, since two cells can look the same and lead to different places.
  if (cell.sameAsColumn)
    html += sameAsHTML(page, cell, "Same picture as ");
  else
    html += pictureHTML(cell);
  html +=
      "<code class=\"link\">" + (cell.url ? markupEscaped(*cell.url) : "no tap URL") + "</code>";
  if (!cell.sameAsColumn) html += listHTML(cell.notes, "notes");
  return html + "</td>";
}

std::string sectionHTML(const GalleryPage& page, const GallerySection& section) {
  std::string html = "<h2>" + markupEscaped(section.title) + "</h2>\n<p>" +
                     markupEscaped(section.explanation) +
                     "</p>\n<div class=\"scroll\"><table class=\"gallery\">\n<tr><th>Widget</th>";
  for (const auto& column : page.columns) html += "<th>" + markupEscaped(column.label()) + "</th>";
  html += "</tr>\n";
  for (const auto& row : section.rows) {
    html += "<tr><th class=\"widget\">" + markupEscaped(row.displayName) +
            "<br><span class=\"muted\">" + markupEscaped(row.description) + "</span><br>" +
            "<span class=\"muted\">" + markupEscaped(row.kind) + ", " +
            markupEscaped(widgetkit::name(row.family)) + "</span></th>";
    // Cells are written as they come, without a look at the column they belong to, so a row needs
    // one for each of page.columns, in that order, to stay under its headings.
    for (const auto& cell : row.cells) html += cellHTML(page, cell);
    html += "</tr>\n";
  }
  return html + "</table></div>\n";
}

std::string settingsHTML(const std::vector<GallerySetting>& settings) {
  std::string html = "<dl class=\"settings\">";
  for (const auto& [name, value] : settings)
    html += "<div><dt>" + markupEscaped(name) + "</dt><dd>" + markupEscaped(value) + "</dd></div>";
  return html + "</dl>\n";
}

std::string footerHTML(const std::vector<std::string>& notices) {
  if (notices.empty()) return "";
  return "<footer><h2>Notes</h2><p>True of every picture above:</p>" +
         listHTML(notices, "notices") + "</footer>\n";
}

}  // namespace

std::string GalleryColumn::label() const {
  // Any mode but accented is called full color.
  return "OS " + os.text() + (mode == RenderMode::accented ? ", accented, " : ", full color, ") +
         std::string(names::name(appearance));
}

std::vector<GalleryColumn> galleryColumns() {
  std::vector<GalleryColumn> columns;
  // The appearance is the outer loop, which puts the light columns at 0 to 3 and the dark ones at
  // 4 to 7. The inner list leaves the appearance at its default, so it is set on the loop's copy
  // before that is stored.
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
  // Comes after the shared style, whose colour variables it uses and whose rules it overrides
  // where both weigh the same.
  html += kGalleryStyle;
  html += "</head><body>\n<h1>Widget gallery</h1>\n" + settingsHTML(page.settings) +
          "<p>Each picture is shown at its size in points, as the phone shows widgets side by "
          "side; click one to see it at its own pixels. Its tap URL is written beneath it. The "
          "accented home screen exists from OS 18 on; each OS and mode is shown in the light and "
          "the dark appearance.</p>\n";
  if (page.note) html += "<p class=\"muted\">" + markupEscaped(*page.note) + "</p>\n";
  for (const auto& section : page.sections) html += sectionHTML(page, section);
  // The script looks up the picture links as it runs, so it has to follow the tables; placed
  // before them it would find none.
  return html + footerHTML(page.notices) + kEnlargeScript + "</body></html>\n";
}

}  // namespace host
