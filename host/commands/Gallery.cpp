#include "host/commands/Gallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "host/commands/Drawing.h"
#include "host/commands/EachOS.h"
#include "host/output/DrawingProgress.h"
#include "host/output/DrawingReport.h"
#include "host/output/GalleryPage.h"
#include "host/render/Drawing.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"
#include "host/support/WorkPool.h"

namespace host {
namespace {

namespace fs = std::filesystem;

struct Section {
  EntryRequest request;  // of a widget; a preview gives its own entries
  const char* title;
  const char* explanation;
  const char* prefix;  // of the section's file names
};

constexpr Section kSnapshots{EntryRequest::snapshot, "Snapshots",
                             "Each widget's snapshot, as the phone's add-widget sheet shows it.",
                             "snapshot-"};
constexpr Section kCurrentTimeline{
    EntryRequest::timeline, "Your current timeline",
    "The first entry of each widget's timeline from the suite as it is now, as the home screen "
    "would show it. The suite was read only, so the background counter has not moved.",
    "timeline-"};
constexpr Section kPreviews{EntryRequest::timeline, "Previews",
                            "The first entry of each preview declared in code.", "preview-"};

std::vector<Section> sectionsFor(const GlobalOptions& options, WidgetSource source) {
  if (source == WidgetSource::previews) return {kPreviews};
  if (options.readOnly) return {kSnapshots, kCurrentTimeline};
  return {kSnapshots};
}

// A picture's place: section, widget, family and column.
using Place = std::tuple<std::size_t, std::string, widgetkit::WidgetFamily, std::size_t>;

// A picture written as soon as it is drawn, so that no more pictures are held at once than
// the drawing threads have in hand.
struct Drawn {
  PhoneSettings settings;
  render::RenderResult result;
  std::string file;  // in the gallery's folder; not written when it repeats its left neighbour
  std::vector<std::string> warnings;
  bool repeatsLeft = false;  // the same pixels and tap URL as the column to its left
};

// A row's entry on one OS, as that OS's extension gave it.
struct Asked {
  WidgetInfo widget;
  ui::Node view;
  std::vector<std::string> warnings;
};

// A row of the page: section, widget and family; and its entries by OS.
using Row = std::tuple<std::size_t, std::string, widgetkit::WidgetFamily>;
using RowEntries = std::map<foundation::OperatingSystemVersion, Asked>;

// Every picture of the gallery and what it is drawn from.
struct Drawing {
  std::mutex mutex;
  std::map<Place, Drawn> pictures;
  std::map<foundation::OperatingSystemVersion, std::vector<WidgetInfo>> widgets;
  std::map<Row, RowEntries> rows;
  std::set<Row> drawn;  // the rows handed to the drawing threads
};

std::vector<foundation::OperatingSystemVersion> versionsOf(
    const std::vector<GalleryColumn>& columns) {
  std::vector<foundation::OperatingSystemVersion> versions;
  for (const auto& column : columns)
    if (std::ranges::find(versions, column.os) == versions.end()) versions.push_back(column.os);
  return versions;
}

// Each drawing thread keeps fonts of its own and pictures in hand, and the gallery is no bigger
// than a few of them can draw in good time; more would add memory, not speed.
constexpr std::size_t kDrawingThreads = 4;

// Draws the columns from `first` up to `last` of one row from left to right, each written unless
// it repeats the one before it, which is the only picture kept in hand.
void drawColumns(const GlobalOptions& options, const fs::path& out, const Section& section,
                 const std::vector<GalleryColumn>& columns, std::size_t first, std::size_t last,
                 const Row& row, const RowEntries& entries, Drawing& drawing,
                 DrawingProgress& progress) {
  const auto& [sectionIndex, kind, family] = row;
  std::optional<render::Rendering> left;
  for (std::size_t column = first; column < last; ++column) {
    const auto found = entries.find(columns[column].os);
    if (found == entries.end()) {
      left.reset();
      continue;
    }
    const Asked& asked = found->second;
    GlobalOptions inColumn = options;
    inColumn.os = columns[column].os;
    inColumn.appearance = columns[column].appearance;
    const RenderMode mode = columns[column].mode;
    PhoneSettings settings = settingsOf(inColumn, kind, family, section.request, mode);
    std::string file = section.prefix + pictureFileName(settings);
    render::Rendering rendering =
        drawPicture(renderRequestFor(inColumn, asked.widget, family, asked.view, mode));
    Drawn drawn{std::move(settings), rendering.result, std::move(file), asked.warnings};
    std::ranges::copy(drawingWarnings(drawn.result), std::back_inserter(drawn.warnings));
    drawn.repeatsLeft =
        left && left->picture == rendering.picture && left->result.url == rendering.result.url;
    if (!drawn.repeatsLeft) {
      try {
        render::writePNG(rendering.picture, out / drawn.file, LinkPolicy::replace);
      } catch (const render::RenderError& error) {
        throw HostError(std::string("cannot write a picture: ") + error.what());
      }
    }
    left = std::move(rendering);
    progress.pictureDone();
    std::lock_guard lock(drawing.mutex);
    drawing.pictures.emplace(Place{sectionIndex, kind, family, column}, std::move(drawn));
  }
}

// Asks each OS for every row's entry and draws a row as soon as every OS has given its own: a
// task for each run of columns of one appearance, the row's entries copied into it.
void drawAll(const GlobalOptions& options, WidgetSource source, const fs::path& out,
             const std::vector<Section>& sections, const std::vector<GalleryColumn>& columns,
             Drawing& drawing) {
  const std::vector<foundation::OperatingSystemVersion> versions = versionsOf(columns);
  DrawingProgress progress("gallery", versions.size());
  WorkPool pool(std::min(WorkPool::defaultThreadCount(), kDrawingThreads));
  // With the drawing's mutex held.
  const auto drawRow = [&](const Row& row, const RowEntries& entries) {
    drawing.drawn.insert(row);
    for (std::size_t first = 0; first < columns.size();) {
      std::size_t last = first + 1;
      while (last < columns.size() && columns[last].appearance == columns[first].appearance) ++last;
      pool.submit([&, row, entries, first, last] {
        drawColumns(options, out, sections[std::get<0>(row)], columns, first, last, row, entries,
                    drawing, progress);
      });
      first = last;
    }
  };
  askEachOS(options, versions, [&](const GlobalOptions& onOS, ExtensionClient& client) {
    const std::vector<WidgetInfo> widgets = widgetsFrom(client, source);
    {
      std::lock_guard lock(drawing.mutex);
      drawing.widgets[onOS.os] = widgets;
    }
    std::size_t pictures = 0;
    for (const WidgetInfo& widget : widgets) pictures += widget.families.size();
    progress.expect(pictures * sections.size() *
                    std::size_t(std::ranges::count(columns, onOS.os, &GalleryColumn::os)));
    for (const WidgetInfo& widget : widgets) {
      for (widgetkit::WidgetFamily family : widget.families) {
        for (std::size_t section = 0; section < sections.size(); ++section) {
          const EntryRequest request = sections[section].request;
          EntriesResponse response =
              entriesFrom(client, source, request, widget.kind, family, onOS.now);
          if (response.entries.empty())
            throw HostError(widget.kind + " has no " + std::string(name(request)) + " to draw");
          std::vector<std::string> warnings =
              entryWarnings(response.entries.front(), widget.kind, family, onOS.os);
          Asked asked{widget, std::move(response.entries.front().view), std::move(warnings)};
          const Row row{section, widget.kind, family};
          std::lock_guard lock(drawing.mutex);
          RowEntries& entries = drawing.rows[row];
          entries.emplace(onOS.os, std::move(asked));
          if (entries.size() == versions.size()) drawRow(row, entries);
        }
      }
    }
  });
  {
    // The rows some OS does not offer.
    std::lock_guard lock(drawing.mutex);
    for (const auto& [row, entries] : drawing.rows)
      if (!drawing.drawn.contains(row)) drawRow(row, entries);
  }
  pool.wait();
  progress.finish();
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

// Whether two files hold the same bytes; the PNG encoder writes the same pixels alike.
bool sameBytes(const fs::path& first, const fs::path& second) {
  std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
  if (!a || !b)
    throw HostError("cannot read back the pictures " + first.string() + " and " + second.string());
  std::array<char, 16 * 1024> chunkA, chunkB;
  for (;;) {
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

void removeRepeat(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error)
    throw HostError("cannot remove the repeated picture " + file.string() + ": " + error.message());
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
    const auto& url = picture.drawn->result.url;
    url ? json.string(*url) : json.null();
    writeWarningsAndSettings(json, picture.drawn->warnings, picture.drawn->settings);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

}  // namespace

void gallery(const GlobalOptions& options, const fs::path& out, OutputForm form,
             WidgetSource source) {
  const DeviceProfile profile = deviceFor(options);
  makeFolder(out);
  const std::vector<Section> sections = sectionsFor(options, source);
  const std::vector<GalleryColumn> columns = galleryColumns();
  Drawing drawing;
  drawAll(options, source, out, sections, columns, drawing);

  GalleryPage page{profile.name, columns, {}, std::nullopt};
  if (!options.readOnly && source == WidgetSource::widgets)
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
        GalleryCell cell;
        auto found = drawing.pictures.find(Place{section, widget.kind, family, column});
        if (found != drawing.pictures.end()) {
          const Drawn& drawn = found->second;
          const render::RenderResult& result = drawn.result;
          cell.url = result.url;
          cell.widthPoints = int(std::lround(result.pixelWidth / profile.scale));
          cell.heightPoints = int(std::lround(result.pixelHeight / profile.scale));
          auto left = column > 0
                          ? drawing.pictures.find(Place{section, widget.kind, family, column - 1})
                          : drawing.pictures.end();
          // The left cell's file is the picture it repeats, if it repeats one; a picture drawn
          // beside its left neighbour was compared as it was drawn, one beside the last column
          // of another appearance is compared by its file.
          if (left != drawing.pictures.end() && row.cells.back().file &&
              (drawn.repeatsLeft || (left->second.result.url == result.url &&
                                     sameBytes(out / *row.cells.back().file, out / drawn.file)))) {
            const GalleryCell& leftCell = row.cells.back();
            if (!drawn.repeatsLeft) removeRepeat(out / drawn.file);
            cell.file = leftCell.file;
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
  writeTextFile(index, galleryHTML(page));
  if (text) return say("gallery: " + index.string());
  printJSON(index, page, written);
}

}  // namespace host
