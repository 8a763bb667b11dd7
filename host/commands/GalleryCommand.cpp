/*
 * Draws the widget gallery into a folder, then builds its index page and report from what was
 * drawn. gallery() chooses sections and columns, and drawAll runs them as one plan whose callback
 * writes a picture's file and records it in Pictures under the mutex. Only when the plan has ended
 * does PageBuilder read those records, going through sections, rows and columns in order. As it
 * fills the cells it also deletes the files of repeated pictures, so the index page is written
 * after it and names only the files that were kept.
 */
#include "host/commands/GalleryCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <tuple>

#include "host/output/DrawingReport.h"
#include "host/output/GalleryPage.h"
#include "host/output/Say.h"
#include "host/plan/PictureDrawing.h"
#include "host/plan/PlanRunner.h"
#include "host/rules/PhoneRules.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// A section's position in its list is the first part of a picture's Place, so the list must keep
// its order from drawing to page building.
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
// Uses the same request as kCurrentTimeline. The two must not share a list, because drawAll finds
// a picture's section by its request and would take the first match.
constexpr Section kPreviews{EntryRequest::timeline, "Previews",
                            "The first entry of each preview declared in code.", "preview-"};

// The source is tested first, so previews give their one section even when the settings are
// read-only.
std::vector<Section> sectionsFor(const PhoneSettings& settings, WidgetSource source) {
  if (source == WidgetSource::previews) return {kPreviews};
  if (settings.readOnly) return {kSnapshots, kCurrentTimeline};
  return {kSnapshots};
}

// Each drawing thread keeps fonts of its own and pictures in hand, and the gallery is no bigger
// than a few of them can draw in good time; more would add memory, not speed.
constexpr std::size_t kDrawingThreads = 4;

// The gallery as one plan: every request of its sections, on every OS, in full color and
// accented, light and dark.
PlanRun planOf(const Invocation& invocation, WidgetSource source,
               const std::vector<Section>& sections) {
  PlanRun run{source, invocation.settings, {}, "gallery", kDrawingThreads, true, {}};
  for (const Section& section : sections) run.axes.requests.push_back(section.request);
  run.axes.os.assign(kDrawnOSVersions.begin(), kDrawnOSVersions.end());
  // Two modes and two appearances make four combinations for each OS version; columnOf later
  // expects a column for each one drawn.
  run.axes.modes = {RenderMode::fullColor, RenderMode::accented};
  run.axes.appearances = {ui::ColorScheme::light, ui::ColorScheme::dark};
  // The tint is one fixed value and not an axis, since columns differ only by OS, mode and
  // appearance.
  run.base.tint = kWhite;
  return run;
}

// A picture's place: section, widget, family and column.
using Place = std::tuple<std::size_t, std::string, widgetkit::WidgetFamily, std::size_t>;

// A picture as written, and what the page and the report say of it.
struct Drawn {
  PhoneSettings settings;
  std::optional<std::string> url;
  int pixelWidth = 0;
  int pixelHeight = 0;
  std::string file;  // in the gallery's folder
  std::vector<std::string> warnings;
};

// Links the plan's axes to the page's columns. If planOf gains a value that galleryColumns() does
// not list, drawing stops with this error instead of losing the picture.
std::size_t columnOf(const std::vector<GalleryColumn>& columns, const PhoneSettings& settings) {
  for (std::size_t column = 0; column < columns.size(); ++column)
    if (columns[column].os == settings.os && columns[column].mode == settings.mode &&
        columns[column].appearance == settings.appearance)
      return column;
  throw HostError("the gallery has no column for a picture it drew");
}

// Every picture of the gallery, by its place, written as soon as it is drawn.
struct Pictures {
  std::mutex mutex;
  std::map<Place, Drawn> drawn;
};

void drawAll(const Invocation& invocation, const GalleryOptions& asked,
             const std::vector<Section>& sections, const std::vector<GalleryColumn>& columns,
             Pictures& pictures, std::vector<std::vector<WidgetInfo>>& widgets) {
  const PlanRun run = planOf(invocation, asked.source, sections);
  const auto sectionOf = [&](EntryRequest request) {
    // Gives the index of the first section with this request. It is used unchecked as a subscript,
    // which holds because the plan's requests are taken from these same sections.
    return std::size_t(std::ranges::find(sections, request, &Section::request) - sections.begin());
  };
  ExtensionPool pool(invocation.host);
  widgets = runPlan(
      pool, invocation.host, run,
      [&](DrawnPicture picture) -> std::optional<std::string> {
        const render::Rendering& rendering = picture.drawnOrThrow();
        const std::size_t section = sectionOf(picture.settings.request);
        // The settings are copied, as the place below still needs them, while the warnings are
        // moved because nothing reads them afterwards.
        Drawn drawn{picture.settings,
                    rendering.result.url,
                    rendering.result.pixelWidth,
                    rendering.result.pixelHeight,
                    sections[section].prefix + pictureFileName(picture.settings),
                    std::move(picture.warnings)};
        // The file is written before the lock is taken, so that drawing threads do not wait for
        // each other's disk work.
        writePicture(rendering.picture, asked.out / drawn.file);
        const Place place{section, picture.settings.kind, picture.settings.family,
                          columnOf(columns, picture.settings)};
        // Guards the map alone. The place is already built, so moving the picture into the map
        // cannot disturb its key.
        std::lock_guard lock(pictures.mutex);
        pictures.drawn.emplace(place, std::move(drawn));
        return std::nullopt;
      },
      [](const PlannedAsk& ask, const EntriesResponse&) {
        // A request without an entry ends the whole gallery with an error; it does not leave a
        // blank cell.
        throw HostError(ask.settings.kind + " has no " + std::string(name(ask.settings.request)) +
                        " to draw");
      });
  pool.finish();
}

// Every widget and family some OS offers, in the order the OS versions list them.
std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>> rowsOf(
    const std::vector<std::vector<WidgetInfo>>& widgets) {
  // The first listing of a kind and family wins and gives the row its name and description. If one
  // OS lists A small and B small, and the next lists A small and medium, the rows are A small, B
  // small, A medium.
  std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>> rows;
  for (const auto& listed : widgets)
    for (const auto& widget : listed)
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
  // Files are compared in pieces of 16384 bytes, so memory use does not grow with the picture. Two
  // equal files of 20000 bytes take two rounds, of 16384 and 3616 bytes.
  std::array<char, 16 * 1024> chunkA, chunkB;
  for (;;) {
    a.read(chunkA.data(), chunkA.size());
    b.read(chunkB.data(), chunkB.size());
    // Differing counts mean differing lengths. Checking them first also keeps the comparison
    // within the bytes just read, as a short read leaves older data at the end of the chunk.
    if (a.gcount() != b.gcount() ||
        !std::equal(chunkA.begin(), chunkA.begin() + a.gcount(), chunkB.begin()))
      return false;
    // Must come before the failure test below, because a read that meets the end of the file sets
    // the fail bit as well. When the length is an exact multiple of the chunk, the end shows one
    // round later, with zero bytes read.
    if (a.eof() || b.eof()) return a.eof() && b.eof();
    if (!a || !b)
      throw HostError("cannot read back the pictures " + first.string() + " and " +
                      second.string());
  }
}

// A file that is already gone is no error to fs::remove; only a real failure to delete throws.
void removeRepeat(const fs::path& file) {
  std::error_code error;
  fs::remove(file, error);
  if (error)
    throw HostError("cannot remove the repeated picture " + file.string() + ": " + error.message());
}

// For a repeated picture `file` is the path of the kept neighbour, with the output folder in
// front, while `sameAs` is that file's name inside the folder. The `drawn` pointer leads into the
// Pictures map, which must outlive this.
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
  // Absent values are written as null, so the objects all have the same keys. A repeat reports its
  // own warnings and settings, not those of the picture it shares a file with.
  for (const auto& picture : written) {
    json.beginObject();
    json.key("file");
    json.string(picture.file.string());
    json.key("sameAs");
    picture.sameAs ? json.string(*picture.sameAs) : json.null();
    json.key("url");
    const auto& url = picture.drawn->url;
    url ? json.string(*url) : json.null();
    writeWarningsAndSettings(json, picture.drawn->warnings, picture.drawn->settings);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  printReport(json);
}

// The page's rows and the pictures it shows, a picture that repeats its left neighbour (the
// same tap URL and the same bytes) shown once, its file removed.
class PageBuilder {
 public:
  PageBuilder(const Invocation& invocation, const GalleryOptions& asked,
              const std::vector<GalleryColumn>& columns, const Pictures& pictures)
      : invocation_(invocation), asked_(asked), columns_(columns), pictures_(pictures) {}

  // `index` must be the section's position in the list that drawAll was given. Build a section
  // only once: its repeated files are deleted on the way, and a second pass could not read them
  // back.
  GallerySection section(std::size_t index, const Section& section,
                         const std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>>& rows) {
    GallerySection shown{section.title, section.explanation, {}};
    for (const auto& [widget, family] : rows) {
      GalleryRow row{widget.kind, widget.displayName, widget.description, family, {}};
      // Columns go from left to right and each adds exactly one cell, drawn or not, so the last
      // cell in the row is the left neighbour while the next is made.
      for (std::size_t column = 0; column < columns_.size(); ++column)
        row.cells.push_back(cell(Place{index, widget.kind, family, column}, row));
      shown.rows.push_back(std::move(row));
    }
    return shown;
  }

  // Complete only after section() has run for every section.
  const std::vector<Written>& written() const { return written_; }

 private:
  // Null where nothing was drawn, as when an OS does not offer a family that another one does: the
  // rows are the union over all OS versions.
  const Drawn* drawnAt(const Place& place) const {
    auto found = pictures_.drawn.find(place);
    return found == pictures_.drawn.end() ? nullptr : &found->second;
  }

  // The null test comes first because the row has no last cell in column 0. Files are read last,
  // once the cheap comparisons agree. The left cell's file is used, not the left picture's own,
  // since that one may have been deleted as a repeat.
  bool repeatsLeft(const Drawn& drawn, const Drawn* left, const GalleryRow& row) const {
    return left && row.cells.back().file && left->url == drawn.url &&
           left->pixelWidth == drawn.pixelWidth && left->pixelHeight == drawn.pixelHeight &&
           sameBytes(asked_.out / *row.cells.back().file, asked_.out / drawn.file);
  }

  GalleryCell cell(const Place& place, const GalleryRow& row) {
    GalleryCell cell;
    const Drawn* drawn = drawnAt(place);
    // The cell stays without a file, and the next column then has no left neighbour: a gap ends a
    // run of repeats.
    if (!drawn) return cell;
    const double scale = invocation_.settings.device.scale;
    cell.url = drawn->url;
    // Pixels become points by the device's scale, rounded to the nearest: at scale 3, 500 pixels
    // give 167 points.
    cell.widthPoints = int(std::lround(drawn->pixelWidth / scale));
    cell.heightPoints = int(std::lround(drawn->pixelHeight / scale));
    const auto& [section, kind, family, column] = place;
    const Drawn* left = column > 0 ? drawnAt(Place{section, kind, family, column - 1}) : nullptr;
    if (repeatsLeft(*drawn, left, row)) {
      const GalleryCell& leftCell = row.cells.back();
      removeRepeat(asked_.out / drawn->file);
      cell.file = leftCell.file;
      // Points at the start of the run and not at the neighbour. With columns 0, 1 and 2 alike,
      // column 1 stores 0, and column 2 takes that 0 from column 1.
      cell.sameAsColumn = leftCell.sameAsColumn.value_or(column - 1);
      written_.push_back({asked_.out / *cell.file, drawn, *cell.file});
      if (!invocation_.json())
        say("gallery: " + columns_[column].label() + " " + kind + " " +
            std::string(widgetkit::name(family)) + " is the same as " +
            columns_[*cell.sameAsColumn].label());
    } else {
      cell.file = drawn->file;
      written_.push_back({asked_.out / drawn->file, drawn, std::nullopt});
      if (!invocation_.json()) say("gallery: " + (asked_.out / drawn->file).string());
    }
    return cell;
  }

  const Invocation& invocation_;
  const GalleryOptions& asked_;
  const std::vector<GalleryColumn>& columns_;
  const Pictures& pictures_;
  std::vector<Written> written_;
};

}  // namespace

void gallery(const Invocation& invocation, const GalleryOptions& asked) {
  // The folder must exist before drawing starts, because pictures are written into it as they are
  // drawn.
  makeFolder(asked.out);
  const std::vector<Section> sections = sectionsFor(invocation.settings, asked.source);
  const std::vector<GalleryColumn> columns = galleryColumns();
  Pictures pictures;
  std::vector<std::vector<WidgetInfo>> widgets;
  drawAll(invocation, asked, sections, columns, pictures, widgets);

  GalleryPage page{invocation.settings.device.name, columns, {}, std::nullopt};
  if (!invocation.settings.readOnly && asked.source == WidgetSource::widgets)
    page.note =
        "Run with --read-only to see the user's own current timeline too: without it, asking "
        "for a timeline moves the user's background counter.";
  PageBuilder builder(invocation, asked, columns, pictures);
  const auto rows = rowsOf(widgets);
  // Fills the builder's written list as well as the page, so the JSON report can only follow this
  // loop.
  for (std::size_t section = 0; section < sections.size(); ++section)
    page.sections.push_back(builder.section(section, sections[section], rows));
  const fs::path index = asked.out / "index.html";
  writeTextFile(index, galleryHTML(page));
  if (!invocation.json()) return say("gallery: " + index.string());
  printJSON(index, page, builder.written());
}

void GalleryCommand::declare(cli::Options& options) {
  options.text("--out", out, "The folder for the pictures and index.html").required();
  options.flag("--previews", previews,
               "Draw the previews declared in code (from the preview build by default) instead");
  output.declare(options);
}

cli::ExitStatus GalleryCommand::run(HostContext& context) const {
  // Works on a copy, so setting the output form leaves the shared context as it was.
  Invocation invocation = previews ? context.previewBuild() : context.invocation;
  invocation.form = output.form();
  gallery(invocation,
          GalleryOptions{out, previews ? WidgetSource::previews : WidgetSource::widgets});
  return cli::ExitStatus::success;
}

}  // namespace host
