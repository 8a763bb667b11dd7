/*
 * Draws every widget in every family, section and column, and writes the pictures with an HTML
 * page that shows them in a grid. drawAll asks one extension process per OS version and hands the
 * drawing to a small thread pool, which fills the shared Drawing under its mutex. When the pool is
 * done, gallery walks sections, rows and columns on one thread, removes pictures that repeat their
 * left neighbor, and builds the page and the report. A picture is found again by its Place, so the
 * section and column lists must stay the same between the two steps.
 */
#include "host/Gallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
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

namespace host {
namespace {

namespace fs = std::filesystem;

// One part of the page. The request decides what the extension is asked for and how the file names
// begin; the two texts appear on the page.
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

// The timeline section needs a read-only run, since asking for a timeline otherwise moves the
// user's background counter. A section's position in this list is part of each picture's Place.
std::vector<Section> sectionsFor(const GlobalOptions& options) {
  if (options.readOnly) return {kSnapshots, kCurrentTimeline};
  return {kSnapshots};
}

// A picture's place: section, widget, family and column.
using Place = std::tuple<std::size_t, std::string, widgetkit::WidgetFamily, std::size_t>;

// A picture written as soon as it is drawn, so that no more pictures are held at once than
// there are threads drawing.
struct Drawn {
  PictureSettings settings;
  render::RenderResult result;
  std::string file;  // in the gallery's folder
  std::vector<std::string> warnings;
};

// Every picture of the gallery, drawn side by side as each OS's process answers.
struct Drawing {
  // Guards both maps while pictures are being drawn. gallery reads them without it, which holds
  // because drawAll has waited for the pool by then.
  std::mutex mutex;
  std::map<Place, Drawn> pictures;
  std::map<foundation::OperatingSystemVersion, std::vector<WidgetInfo>> widgets;
};

// Lists each OS once, in the order the columns first name it: columns on 17, 18 and 18 give 17,
// 18. One process then serves every column of its OS.
std::vector<foundation::OperatingSystemVersion> versionsOf(
    const std::vector<GalleryColumn>& columns) {
  std::vector<foundation::OperatingSystemVersion> versions;
  for (const auto& column : columns)
    if (std::ranges::find(versions, column.os) == versions.end()) versions.push_back(column.os);
  return versions;
}

std::string sectionPrefix(const Section& section) {
  return std::string(name(section.request)) + "-";
}

// Each drawing thread keeps fonts of its own and a picture in hand, and the gallery is no bigger
// than a few of them can draw in good time; more would add memory, not speed.
constexpr std::size_t kDrawingThreads = 4;

void drawAll(const GlobalOptions& options, const fs::path& out,
             const std::vector<Section>& sections, const std::vector<GalleryColumn>& columns,
             Drawing& drawing) {
  // At most four threads: a default of 8 becomes 4, a default of 2 stays 2.
  WorkPool pool(std::min(WorkPool::defaultThreadCount(), kDrawingThreads));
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
          // Asked once per entry, outside the column loop, so the warning is not printed again for
          // each column that shows this entry.
          const std::vector<std::string> ruled =
              entryWarnings(response.entries.front(), widget.kind, family, onOS.os);
          for (std::size_t column = 0; column < columns.size(); ++column) {
            // Columns of other OS versions are skipped but still counted, so `column` stays the
            // index into the page's full list.
            if (columns[column].os != onOS.os) continue;
            const RenderMode mode = columns[column].mode;
            GlobalOptions inColumn = onOS;
            inColumn.appearance = columns[column].appearance;
            Place place{section, widget.kind, family, column};
            PictureSettings settings = settingsOf(inColumn, widget.kind, family, request, mode);
            // The name is made from the settings before they are moved into the task below.
            std::string file = sectionPrefix(sections[section]) + pictureFileName(settings);
            // The task may run after this loop has moved on, so it owns its request, settings and
            // names. `drawing` and `out` are held by reference and outlive it, because drawAll
            // does not return normally before pool.wait().
            pool.submit([&drawing, &out, place, settings = std::move(settings),
                         file = std::move(file), ruled,
                         asked = renderRequestFor(inColumn, widget, family,
                                                  response.entries.front().view, mode)] {
              // The picture is drawn and written before the lock is taken, so the threads wait for
              // each other only while adding to the map.
              Drawn drawn{settings, drawPNG(asked, out / file), file, ruled};
              std::ranges::copy(drawingWarnings(drawn.result), std::back_inserter(drawn.warnings));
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
  // A kind and family pair gets one row however many OS versions offer it. The map is sorted by
  // version, so the row's name and description come from the first version in that order.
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

// Whether two files hold the same bytes; the PNG encoder writes the same pixels alike.
bool sameBytes(const fs::path& first, const fs::path& second) {
  std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
  if (!a || !b)
    throw HostError("cannot read back the pictures " + first.string() + " and " + second.string());
  std::array<char, 16 * 1024> chunkA, chunkB;
  for (;;) {
    // Only the bytes just read are compared, as a short read leaves old data in the rest of the
    // chunk. A short last read sets the fail bit along with the end, so the end is tested before
    // errors. Two equal files of 20000 bytes match after reads of 16384 and 3616 bytes.
    a.read(chunkA.data(), chunkA.size());
    b.read(chunkB.data(), chunkB.size());
    if (a.gcount() != b.gcount() ||
        !std::equal(chunkA.begin(), chunkA.begin() + a.gcount(), chunkB.begin()))
      return false;
    if (a.eof() || b.eof()) return a.eof() && b.eof();
    if (!a || !b)
      throw HostError("cannot read back the pictures " + first.string() + " and " +
                      second.string());
  }
}

// A file that is already gone is no error for fs::remove.
void removeRepeat(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error)
    throw HostError("cannot remove the repeated picture " + file.string() + ": " + error.message());
}

// One picture as the report lists it. For a repeat, `file` is the path of the picture that was
// kept. `drawn` points into the Drawing's map, which must outlive this record.
struct Written {
  fs::path file;
  const Drawn* drawn;
  std::optional<std::string> sameAs;  // the file of the picture this one repeats
};

// Repeated pictures are listed too, each with its own settings. `file` includes the output folder,
// while `sameAs` is the name within it.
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
    const auto& url = picture.drawn->result.url;
    url ? json.string(*url) : json.null();
    json.key("warnings");
    writeTextArray(json, picture.drawn->warnings);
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
  // Resolved first, so an unknown device is refused before the folder is made or a process
  // started.
  const render::DeviceProfile profile = deviceFor(options);
  makeFolder(out);
  const std::vector<Section> sections = sectionsFor(options);
  const std::vector<GalleryColumn> columns = galleryColumns();
  Drawing drawing;
  drawAll(options, out, sections, columns, drawing);

  GalleryPage page{profile.name, columns, {}, std::nullopt};
  if (!options.readOnly)
    page.note =
        "Run with --read-only to see the user's own current timeline too: without it, asking "
        "for a timeline moves the user's background counter.";
  std::vector<Written> written;
  const bool text = form != OutputForm::json;
  for (std::size_t section = 0; section < sections.size(); ++section) {
    GallerySection shown{sections[section].title, sections[section].explanation, {}};
    for (const auto& [widget, family] : rowsOf(drawing)) {
      GalleryRow row{widget.kind, widget.displayName, widget.description, family, {}};
      for (std::size_t column = 0; column < columns.size(); ++column) {
        // Stays empty where this OS does not offer the widget or family. It is still added to the
        // row, so a cell's position equals its column.
        GalleryCell cell;
        auto found = drawing.pictures.find(Place{section, widget.kind, family, column});
        if (found != drawing.pictures.end()) {
          const Drawn& drawn = found->second;
          const render::RenderResult& result = drawn.result;
          cell.url = result.url;
          // Pixels become points through the device's scale: 510 pixels at scale 3 give 170
          // points.
          cell.widthPoints = int(std::lround(result.pixelWidth / profile.scale));
          cell.heightPoints = int(std::lround(result.pixelHeight / profile.scale));
          // Just the neighbor to the left is compared, and column 0 has none. The tap URL must
          // match as well as the bytes, since equal pictures can lead to different places.
          auto left = column > 0
                          ? drawing.pictures.find(Place{section, widget.kind, family, column - 1})
                          : drawing.pictures.end();
          // The left cell's file is the picture it repeats, if it repeats one.
          if (left != drawing.pictures.end() && left->second.result.url == result.url &&
              row.cells.back().file && sameBytes(out / *row.cells.back().file, out / drawn.file)) {
            const GalleryCell& leftCell = row.cells.back();
            removeRepeat(out / drawn.file);
            cell.file = leftCell.file;
            // Points at the column that owns the file, not at another repeat. If columns 0, 1 and
            // 2 are alike, column 1 records 0 and column 2 takes over that 0 from column 1.
            cell.sameAsColumn = leftCell.sameAsColumn.value_or(column - 1);
            written.push_back({out / *cell.file, &drawn, *cell.file});
            if (text)
              say("gallery: " + columns[column].label() + " " + widget.kind + " " +
                  std::string(widgetkit::name(family)) + " is the same as " +
                  columns[*cell.sameAsColumn].label());
          } else {
            cell.file = drawn.file;
            written.push_back({out / drawn.file, &drawn, std::nullopt});
            if (text) say("gallery: " + (out / drawn.file).string());
          }
        }
        row.cells.push_back(std::move(cell));
      }
      shown.rows.push_back(std::move(row));
    }
    page.sections.push_back(std::move(shown));
  }
  const fs::path index = out / "index.html";
  // Written after the repeats are removed, so the cells name files that were kept.
  writeTextFile(index, galleryHTML(page));
  if (text) return say("gallery: " + index.string());
  printJSON(index, page, written);
}

}  // namespace host
