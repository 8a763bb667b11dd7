#include "host/Gallery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "host/Drawing.h"
#include "host/DrawingReport.h"
#include "host/EachOS.h"
#include "host/GalleryPage.h"
#include "host/HostError.h"
#include "host/TextFile.h"
#include "host/WorkPool.h"
#include "host/render/PngFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

struct Section {
  EntryRequest request;
  const char* title;
  const char* explanation;
};

constexpr Section kSnapshots{EntryRequest::snapshot, "Snapshots",
                             "Each widget's snapshot, as the phone's add-widget sheet shows it."};
constexpr Section kCurrentTimeline{
    EntryRequest::timeline, "Your current timeline",
    "The first entry of each widget's timeline from the suite as it is now, as the home screen "
    "would show it. The suite was read only, so the background counter has not moved."};

std::vector<Section> sectionsFor(const GlobalOptions& options) {
  if (options.readOnly) return {kSnapshots, kCurrentTimeline};
  return {kSnapshots};
}

// A picture's place: section, widget, family and column.
using Place = std::tuple<std::size_t, std::string, widgetkit::WidgetFamily, std::size_t>;

struct Drawn {
  PictureSettings settings;
  render::Rendering rendering;
};

// Every picture of the gallery, drawn side by side as each OS's process answers.
struct Drawing {
  std::mutex mutex;
  std::map<Place, Drawn> pictures;
  std::map<foundation::OperatingSystemVersion, std::vector<WidgetInfo>> widgets;
};

std::vector<foundation::OperatingSystemVersion> versionsOf(
    const std::vector<GalleryColumn>& columns) {
  std::vector<foundation::OperatingSystemVersion> versions;
  for (const auto& column : columns)
    if (std::ranges::find(versions, column.os) == versions.end()) versions.push_back(column.os);
  return versions;
}

void drawAll(const GlobalOptions& options, const std::vector<Section>& sections,
             const std::vector<GalleryColumn>& columns, Drawing& drawing) {
  WorkPool pool;
  askEachOS(options, versionsOf(columns), [&](const GlobalOptions& onOS, ExtensionClient& client) {
    const std::vector<WidgetInfo> widgets = client.widgets();
    {
      std::lock_guard lock(drawing.mutex);
      drawing.widgets[onOS.os] = widgets;
    }
    for (const WidgetInfo& widget : widgets) {
      for (widgetkit::WidgetFamily family : widget.families) {
        for (std::size_t section = 0; section < sections.size(); ++section) {
          const EntryRequest request = sections[section].request;
          EntriesResponse response = client.entries(request, widget.kind, family, onOS.now);
          if (response.entries.empty())
            throw HostError(widget.kind + " has no " + std::string(name(request)) + " to draw");
          for (std::size_t column = 0; column < columns.size(); ++column) {
            if (columns[column].os != onOS.os) continue;
            const RenderMode mode = columns[column].mode;
            Place place{section, widget.kind, family, column};
            pool.submit(
                [&drawing, place, settings = settingsOf(onOS, widget.kind, family, request, mode),
                 asked =
                     renderRequestFor(onOS, widget, family, response.entries.front().view, mode)] {
                  Drawn drawn{settings, drawPicture(asked)};
                  std::lock_guard lock(drawing.mutex);
                  drawing.pictures.emplace(place, std::move(drawn));
                });
          }
        }
      }
    }
  });
  pool.wait();
}

// Every widget and family some OS offers, in the order the OS versions list them.
std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>> rowsOf(const Drawing& drawing) {
  std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>> rows;
  for (const auto& [os, widgets] : drawing.widgets)
    for (const auto& widget : widgets)
      for (auto family : widget.families)
        if (std::ranges::none_of(rows, [&](const auto& row) {
              return row.first.kind == widget.kind && row.second == family;
            }))
          rows.emplace_back(widget, family);
  return rows;
}

std::string sectionPrefix(const Section& section) {
  return std::string(name(section.request)) + "-";
}

struct Written {
  fs::path file;
  const Drawn* drawn;
  std::optional<std::string> sameAs;  // the file of the picture this one repeats
};

void printJSON(const fs::path& index, const GalleryPage& page,
               const std::vector<Written>& written) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "gallery");
  json.key("index");
  json.string(index.string());
  json.key("device");
  json.string(page.device);
  json.key("pictures");
  json.beginArray();
  for (const auto& picture : written) {
    json.beginObject();
    json.key("file");
    json.string(picture.file.string());
    json.key("sameAs");
    picture.sameAs ? json.string(*picture.sameAs) : json.null();
    json.key("url");
    const auto& url = picture.drawn->rendering.result.url;
    url ? json.string(*url) : json.null();
    json.key("settings");
    json.beginObject();
    writeSettings(json, picture.drawn->settings);
    json.endObject();
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

}  // namespace

void gallery(const GlobalOptions& options, const fs::path& out, OutputForm form) {
  const render::DeviceProfile profile = deviceFor(options);
  makeFolder(out);
  const std::vector<Section> sections = sectionsFor(options);
  const std::vector<GalleryColumn> columns = galleryColumns();
  Drawing drawing;
  drawAll(options, sections, columns, drawing);

  GalleryPage page{profile.name, columns, {}, std::nullopt};
  if (!options.readOnly)
    page.note =
        "Run with --read-only to see the user's own current timeline too: without it, asking "
        "for a timeline moves the user's background counter.";
  std::vector<Written> written;
  WorkPool pool;
  const bool text = form != OutputForm::json;
  for (std::size_t section = 0; section < sections.size(); ++section) {
    GallerySection shown{sections[section].title, sections[section].explanation, {}};
    for (const auto& [widget, family] : rowsOf(drawing)) {
      GalleryRow row{widget.kind, widget.displayName, widget.description, family, {}};
      for (std::size_t column = 0; column < columns.size(); ++column) {
        GalleryCell cell;
        auto found = drawing.pictures.find(Place{section, widget.kind, family, column});
        if (found != drawing.pictures.end()) {
          const Drawn& drawn = found->second;
          const render::RenderResult& result = drawn.rendering.result;
          cell.url = result.url;
          cell.widthPoints = int(std::lround(result.pixelWidth / profile.scale));
          cell.heightPoints = int(std::lround(result.pixelHeight / profile.scale));
          auto left = column > 0
                          ? drawing.pictures.find(Place{section, widget.kind, family, column - 1})
                          : drawing.pictures.end();
          if (left != drawing.pictures.end() &&
              left->second.rendering.picture == drawn.rendering.picture &&
              left->second.rendering.result.url == result.url && row.cells.back().file) {
            const GalleryCell& leftCell = row.cells.back();
            cell.file = leftCell.file;
            cell.sameAsColumn = leftCell.sameAsColumn.value_or(column - 1);
            written.push_back({out / *cell.file, &drawn, *cell.file});
            if (text)
              say("gallery: " + columns[column].label() + " " + widget.kind + " " +
                  std::string(widgetkit::name(family)) + " is the same as " +
                  columns[*cell.sameAsColumn].label());
          } else {
            cell.file = sectionPrefix(sections[section]) + pictureFileName(drawn.settings);
            const fs::path file = out / *cell.file;
            written.push_back({file, &drawn, std::nullopt});
            pool.submit([file, &drawn, text] {
              render::writePNG(drawn.rendering.picture, file, render::LinkPolicy::replace);
              if (text) say("gallery: " + file.string());
            });
          }
        }
        row.cells.push_back(std::move(cell));
      }
      shown.rows.push_back(std::move(row));
    }
    page.sections.push_back(std::move(shown));
  }
  try {
    pool.wait();
  } catch (const render::RenderError& error) {
    throw HostError(std::string("cannot write a picture: ") + error.what());
  }
  const fs::path index = out / "index.html";
  writeTextFile(index, galleryHTML(page));
  if (text) return say("gallery: " + index.string());
  printJSON(index, page, written);
}

}  // namespace host
