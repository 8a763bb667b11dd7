#include "host/commands/GalleryCommand.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/commands/GalleryPictures.h"
#include "host/output/DrawingReport.h"
#include "host/output/GalleryPage.h"
#include "host/output/Say.h"
#include "host/settings/SettingsTable.h"
#include "host/support/Folders.h"
#include "host/support/HostError.h"
#include "host/support/TextFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Every widget and family some OS offers, in the order the OS versions list them.
std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>> rowsOf(
    const std::vector<std::vector<WidgetInfo>>& widgets) {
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
  const GalleryPicture* drawn;
  std::optional<std::string> sameAs;  // the file of the picture this one repeats
};

// What the gallery tells at its end.
struct Tally {
  std::size_t files = 0;
  std::size_t repeats = 0;
  std::size_t noted = 0;    // pictures with notes on their cards
  std::size_t noEntry = 0;  // pictures the widget answered no entry for
  std::size_t failed = 0;   // pictures that could not be drawn
};

void writePicturesJSON(foundation::JSONWriter& json, const std::vector<Written>& written) {
  json.key("pictures");
  json.beginArray();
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
}

void writeNotDrawnJSON(foundation::JSONWriter& json,
                       const std::vector<const GalleryPicture*>& notDrawn) {
  json.key("notDrawn");
  json.beginArray();
  for (const GalleryPicture* drawn : notDrawn) {
    json.beginObject();
    json.key("error");
    json.string(*drawn->error);
    writeWarningsAndSettings(json, drawn->warnings, drawn->settings);
    json.endObject();
  }
  json.endArray();
}

void printJSON(const fs::path& index, const PhoneSettings& settings,
               const std::vector<Written>& written,
               const std::vector<const GalleryPicture*>& notDrawn) {
  foundation::JSONWriter json;
  beginDrawingReport(json, "gallery");
  json.key("index");
  json.string(index.string());
  json.key("device");
  json.string(settings.device.name);
  json.key("seed");
  writeSetting(json, settings, "seed");
  writePicturesJSON(json, written);
  writeNotDrawnJSON(json, notDrawn);
  json.endObject();
  printReport(json);
}

// The page's rows and the pictures it shows, a picture that repeats its left neighbour (the
// same tap URL and the same bytes) shown once, its file removed; each file listed as it is
// settled when `list` says so.
class PageBuilder {
 public:
  PageBuilder(const Invocation& invocation, const GalleryOptions& asked,
              const std::vector<GalleryColumn>& columns, const GalleryPictures& pictures)
      : invocation_(invocation), asked_(asked), columns_(columns), pictures_(pictures) {}

  GallerySection section(std::size_t index, const GalleryPart& section,
                         const std::vector<std::pair<WidgetInfo, widgetkit::WidgetFamily>>& rows) {
    GallerySection shown{section.title, section.explanation, {}};
    for (const auto& [widget, family] : rows) {
      GalleryRow row{widget.kind, widget.displayName, widget.description, family, {}};
      for (std::size_t column = 0; column < columns_.size(); ++column)
        row.cells.push_back(cell(GalleryPlace{index, widget.kind, family, column}, row));
      shown.rows.push_back(std::move(row));
    }
    return shown;
  }

  const std::vector<Written>& written() const { return written_; }
  const std::vector<const GalleryPicture*>& notDrawn() const { return notDrawn_; }
  const Tally& tally() const { return tally_; }

 private:
  const GalleryPicture* drawnAt(const GalleryPlace& place) const {
    auto found = pictures_.drawn.find(place);
    return found == pictures_.drawn.end() ? nullptr : &found->second;
  }

  bool repeatsLeft(const GalleryPicture& drawn, const GalleryPicture* left,
                   const GalleryRow& row) const {
    return left && !left->error && row.cells.back().file && left->url == drawn.url &&
           left->pixelWidth == drawn.pixelWidth && left->pixelHeight == drawn.pixelHeight &&
           sameBytes(asked_.out / *row.cells.back().file, asked_.out / drawn.file);
  }

  void list(const std::string& line) const {
    if (asked_.listFiles && !invocation_.json()) say("gallery: " + line);
  }

  GalleryCell notDrawnCell(const GalleryPicture& drawn, const GalleryRow& row) {
    notDrawn_.push_back(&drawn);
    ++(drawn.drawingFailed ? tally_.failed : tally_.noEntry);
    GalleryCell cell;
    cell.error = drawn.error;
    if (!row.cells.empty() && row.cells.back().error == drawn.error)
      cell.sameAsColumn = row.cells.back().sameAsColumn.value_or(row.cells.size() - 1);
    return cell;
  }

  GalleryCell cell(const GalleryPlace& place, const GalleryRow& row) {
    const GalleryPicture* drawn = drawnAt(place);
    if (!drawn) return GalleryCell{};
    if (drawn->error) return notDrawnCell(*drawn, row);
    const double scale = invocation_.settings.device.scale;
    GalleryCell cell{std::nullopt,
                     std::nullopt,
                     drawn->url,
                     int(std::lround(drawn->pixelWidth / scale)),
                     int(std::lround(drawn->pixelHeight / scale)),
                     drawn->notes,
                     std::nullopt};
    tally_.noted += !drawn->notes.empty();
    const auto& [section, kind, family, column] = place;
    const GalleryPicture* left =
        column > 0 ? drawnAt(GalleryPlace{section, kind, family, column - 1}) : nullptr;
    if (repeatsLeft(*drawn, left, row)) {
      const GalleryCell& leftCell = row.cells.back();
      removeRepeat(asked_.out / drawn->file);
      cell.file = leftCell.file;
      cell.sameAsColumn = leftCell.sameAsColumn.value_or(column - 1);
      written_.push_back({asked_.out / *cell.file, drawn, *cell.file});
      ++tally_.repeats;
      list(columns_[column].label() + " " + kind + " " + std::string(widgetkit::name(family)) +
           " is the same as " + columns_[*cell.sameAsColumn].label());
    } else {
      cell.file = drawn->file;
      written_.push_back({asked_.out / drawn->file, drawn, std::nullopt});
      ++tally_.files;
      list((asked_.out / drawn->file).string());
    }
    return cell;
  }

  const Invocation& invocation_;
  const GalleryOptions& asked_;
  const std::vector<GalleryColumn>& columns_;
  const GalleryPictures& pictures_;
  std::vector<Written> written_;
  std::vector<const GalleryPicture*> notDrawn_;
  Tally tally_;
};

// "1 (the default; --seed N picks otherwise)", or the seed given.
std::string seedText(const Invocation& invocation, bool given) {
  const std::string seed = settingNamed("seed")->text(invocation.settings).value_or("none");
  return given ? seed : seed + " (the default; --seed N picks otherwise)";
}

std::vector<GallerySetting> settingsOf(const Invocation& invocation, bool seedGiven) {
  const PhoneSettings& settings = invocation.settings;
  const auto text = [&](std::string_view name) {
    return settingNamed(name)->text(settings).value_or("");
  };
  std::ostringstream scale;
  scale << settings.device.scale;
  return {{"Locale", text("locale")},
          {"Appearance", "light and dark, in columns"},
          {"Text size", text("textSize")},
          {"Device", text("device") + " at @" + scale.str() + "x"},
          {"Seed", seedText(invocation, seedGiven)},
          {"Clock", settings.now ? text("now") : "the real clock"}};
}

GalleryPage pageOf(const Invocation& invocation, const GalleryOptions& asked, bool seedGiven,
                   const std::vector<GalleryColumn>& columns, const GalleryPictures& pictures) {
  GalleryPage page{settingsOf(invocation, seedGiven),
                   columns,
                   {},
                   std::nullopt,
                   std::vector<std::string>(pictures.notices.begin(), pictures.notices.end())};
  if (!invocation.settings.readOnly && asked.source == WidgetSource::widgets)
    page.note =
        "Run with --read-only to see the user's own current timeline too: without it, asking "
        "for a timeline moves the user's background counter.";
  return page;
}

void sayTally(const Tally& tally, const std::string& seed, const fs::path& index) {
  const std::size_t pictures = tally.files + tally.repeats;
  say("gallery: " + std::to_string(pictures) + " pictures in " + std::to_string(tally.files) +
      " files (" + std::to_string(tally.repeats) + " the same as the one to their left), seed " +
      seed);
  if (tally.noted)
    say("gallery: " + std::to_string(tally.noted) +
        " pictures have notes on their cards (a text cut short, a missing glyph or image, a "
        "rule of the phone's)");
  if (tally.noEntry)
    say("gallery: " + std::to_string(tally.noEntry) +
        " pictures not drawn: the widget answered no entry; their cards say why");
  say("gallery: " + index.string());
}

}  // namespace

void gallery(const Invocation& asked, const GalleryOptions& options) {
  makeFolder(options.out);
  Invocation invocation = asked;
  const bool seedGiven = invocation.settings.seed.has_value();
  invocation.settings.seed = invocation.settings.seed.value_or(kDefaultSeed);
  const std::vector<GalleryPart> sections = galleryParts(invocation.settings, options.source);
  const std::vector<GalleryColumn> columns = galleryColumns();
  GalleryPictures pictures;
  drawGallery(invocation, options.out, options.source, sections, columns, pictures);

  GalleryPage page = pageOf(invocation, options, seedGiven, columns, pictures);
  PageBuilder builder(invocation, options, columns, pictures);
  const auto rows = rowsOf(pictures.widgets);
  for (std::size_t section = 0; section < sections.size(); ++section)
    page.sections.push_back(builder.section(section, sections[section], rows));
  const fs::path index = options.out / "index.html";
  writeTextFile(index, galleryHTML(page));
  if (invocation.json())
    printJSON(index, invocation.settings, builder.written(), builder.notDrawn());
  else
    sayTally(builder.tally(), seedText(invocation, seedGiven), index);
  if (builder.tally().failed)
    throw HostError(std::to_string(builder.tally().failed) +
                    " pictures could not be drawn; their cards in " + index.string() + " say why");
}

void GalleryCommand::declare(cli::Options& options) {
  options.text("--out", out, "The folder for the pictures and index.html").required();
  options.flag("--previews", previews,
               "Draw the previews declared in code (from the preview build by default) instead");
  options.flag("--verbose", verbose,
               "List every picture's file on a terminal too (it is listed when standard output "
               "is not one)");
  output.declare(options);
}

cli::ExitStatus GalleryCommand::run(HostContext& context) const {
  Invocation invocation = previews ? context.previewBuild() : context.invocation;
  invocation.form = output.form();
  gallery(invocation, GalleryOptions{out, previews ? WidgetSource::previews : WidgetSource::widgets,
                                     verbose || ::isatty(STDOUT_FILENO) != 1});
  return cli::ExitStatus::success;
}

}  // namespace host
