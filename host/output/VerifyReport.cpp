/*
 * Builds the report as one HTML string in a single pass over the pictures: each that is not the
 * same becomes a finished table row, each that is the same a list item, and the page is put
 * together around them once the counts are known. Labels, notices, file names and footnotes are
 * escaped where they enter the markup, and the helpers that build cells and rows return ready
 * markup that must not be escaped again. Picture files are not opened here, only linked.
 */
#include "host/output/VerifyReport.h"

#include <algorithm>
#include <cstdio>

#include "host/markup/Markup.h"
#include "host/output/PageStyle.h"
#include "host/output/ShellWords.h"

namespace host {
namespace {

using markup::markupEscaped;

// The onion skin: the actual picture over the expected one, as opaque as its slider says.
constexpr const char* kOverlayStyle =
    "<style>\n"
    ".overlay{position:relative}.overlay img{width:100%}.overlay img.over{position:absolute;"
    "left:0;top:0;height:100%}\n"
    "input.onion{display:block;width:100%}.notice{color:#b3261e}\n"
    "code.accept{display:block;margin-top:6px}\n"
    "</style>\n";
// Each slider finds its picture through its parent, the table cell, so the two must stay in one
// cell. A value of 50 becomes an opacity of 0.5; the call to show() applies it before the slider
// is first moved.
constexpr const char* kOverlayScript =
    "<script>\n"
    "for (const slider of document.querySelectorAll('input.onion')) {\n"
    "  const over = slider.parentElement.querySelector('img.over');\n"
    "  const show = () => { over.style.opacity = String(slider.value / 100); };\n"
    "  slider.addEventListener('input', show);\n"
    "  show();\n"
    "}\n"
    "</script>\n";

std::string label(const PhoneSettings& settings) {
  return settings.kind + ", " + std::string(widgetkit::name(settings.family)) + ", OS " +
         settings.os.text() + ", " + std::string(names::name(settings.mode)) + ", " +
         settings.device.name + ", " + settings.locale.identifier() + ", " +
         std::string(names::name(settings.appearance)) + ", " +
         std::string(names::name(settings.textSize));
}

// Whether `file` names a file inside the report's folder, each step of it a plain name: a
// manifest written by hand may name any path, and the page links none outside.
bool insideFolder(std::string_view file) {
  // Runs up to and including the size, so that an empty last step, as after the slash of "a/", is
  // checked too. For "a/b.png" the steps are "a" (0 to 1) and "b.png" (2 to 7); start then becomes
  // 8 and the loop ends.
  for (std::size_t start = 0; start <= file.size();) {
    const std::size_t end = std::min(file.find('/', start), file.size());
    if (!isPlainFileName(file.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// Gives no link both when there is no file and when its path is refused, so the cells built from
// it treat the two alike.
std::optional<std::string> linked(const std::optional<std::string>& file) {
  if (!file || !insideFolder(*file)) return std::nullopt;
  return markup::markupLinkTarget(*file);
}

// A picture that links to its file, the file's name beneath it as the link's text.
std::string pictureCell(const std::optional<std::string>& file, std::string_view role) {
  const auto target = linked(file);
  if (!target) return "<td class=\"same\">no " + std::string(role) + " picture</td>";
  return "<td><a href=\"" + *target + "\"><img src=\"" + *target + "\" alt=\"" +
         markupEscaped(std::string(role) + " " + *file) + R"("></a><code class="link">)" +
         markupEscaped(*file) + "</code></td>";
}

// The actual picture laid over the expected one, a slider from one to the other.
std::string overlayCell(const std::optional<std::string>& expected,
                        const std::optional<std::string>& actual) {
  const auto under = linked(expected), over = linked(actual);
  // Both sides are needed: an unrecorded picture, for one, has no expected side and gets this cell
  // instead of a slider.
  if (!under || !over) return "<td class=\"same\">nothing to lay over</td>";
  return R"(<td><div class="overlay"><img src=")" + *under +
         R"(" alt="expected"><img class="over" src=")" + *over +
         R"(" alt="actual"></div><input type="range" class="onion" min="0" max="100" value="50" )"
         R"(aria-label="from expected to actual"></td>)";
}

std::string outcomeText(const VerifiedPicture& picture) {
  std::string what = std::string(names::name(picture.outcome));
  // Reads, for example, "differs: 12 pixels, largest difference 40; accepted". The counts are told
  // only for a picture that differs, the damage only for a damaged one.
  if (picture.outcome == VerifyOutcome::differs)
    what += ": " + std::to_string(picture.differingPixels) + " pixels, largest difference " +
            std::to_string(picture.largestDifference);
  if (picture.outcome == VerifyOutcome::damaged) what += ": " + picture.damage;
  if (picture.accepted) what += "; accepted";
  return what;
}

std::string noticesHTML(const std::vector<std::string>& notices) {
  std::string html;
  for (const auto& notice : notices)
    html += "<br><span class=\"notice\">" + markupEscaped(notice) + "</span>";
  return html;
}

std::string differenceRow(const VerifiedPicture& picture, const VerifyReportPage& page) {
  // These two outcomes alone have a recorded picture to show: a missing one has no file, a damaged
  // one cannot be read and an unrecorded one is not in the manifest. Those get "no expected
  // picture" instead of a broken image.
  const bool recorded =
      picture.outcome == VerifyOutcome::differs || picture.outcome == VerifyOutcome::gone;
  const auto expected = recorded ? std::optional(picture.file) : std::nullopt;
  std::string accept;
  // The name is quoted for the shell first and the result escaped for the page, since the browser
  // undoes the escaping and the reader copies the shell text.
  if (!picture.accepted)
    accept = "<code class=\"accept\">" +
             markupEscaped(page.acceptCommand + " " + shellQuoted(picture.file)) + "</code>";
  return "<tr><th>" + markupEscaped(label(picture.settings)) + "<br><span class=\"muted\">" +
         markupEscaped(outcomeText(picture)) + "</span>" + noticesHTML(picture.notices) + accept +
         "</th>" + pictureCell(expected, "expected") + pictureCell(picture.actual, "actual") +
         pictureCell(picture.diff, "diff") + overlayCell(expected, picture.actual) + "</tr>\n";
}

std::string decimal(double value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros, so 2.5 reads "2.5" and 3.0 reads
  // "3"; its longest text fits well within 32 bytes.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string toleranceText(const render::Tolerance& tolerance) {
  // With 2 per channel, a color distance of 0, 10 pixels and an area of 0.001, the text ends "by
  // more than 2; up to 10 pixels or 0.1% of the picture may differ".
  std::string text = "a pixel counts as the same when no channel parts by more than " +
                     std::to_string(tolerance.perChannel);
  if (tolerance.colorDistance > 0)
    text += ", or when its colors lie within a CIEDE2000 distance of " +
            decimal(tolerance.colorDistance);
  text += "; up to " + std::to_string(tolerance.differingPixels) + " pixels";
  if (tolerance.differingArea > 0)
    text += " or " + decimal(tolerance.differingArea * 100) + "% of the picture";
  return text + " may differ";
}

std::string differencesHTML(const std::string& rows, const VerifyReportPage& page,
                            bool anyToAccept) {
  std::string html = "<h2>Differences</h2>\n";
  // Left out once each row is accepted, as nothing would be left to take.
  if (anyToAccept)
    html +=
        "<p>To take what is drawn now as the recorded pictures, one of them or all: "
        "<code class=\"accept\">" +
        markupEscaped(page.acceptCommand + " all") + "</code></p>\n";
  return html +
         "<table>\n<tr><th>Picture</th><th>Expected</th><th>Actual</th><th>Diff</th>"
         "<th>Overlay</th></tr>\n" +
         rows + "</table>\n";
}

}  // namespace

std::string verifyReportHTML(const std::vector<VerifiedPicture>& pictures,
                             const VerifyReportPage& page) {
  std::size_t same = 0;
  bool anyToAccept = false;
  std::string rows, sameList;
  for (const auto& picture : pictures) {
    if (picture.outcome == VerifyOutcome::same) {
      ++same;
      sameList += "<li>" + markupEscaped(label(picture.settings)) + noticesHTML(picture.notices) +
                  "</li>\n";
    } else {
      anyToAccept = anyToAccept || !picture.accepted;
      rows += differenceRow(picture, page);
    }
  }
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>Screenshot report</title>\n";
  html += std::string(kPageStyle) + kOverlayStyle;
  html += "</head><body>\n<h1>Screenshot report</h1>\n<p>" + std::to_string(pictures.size()) +
          " pictures, " + std::to_string(same) + " the same, " +
          std::to_string(pictures.size() - same) + " not; " + toleranceText(page.tolerance) +
          ". In the diff, differing pixels are magenta.</p>\n";
  if (!rows.empty()) html += differencesHTML(rows, page, anyToAccept);
  if (!sameList.empty()) html += "<h2>The same</h2>\n<ul>\n" + sameList + "</ul>\n";
  if (!page.footnotes.empty()) {
    html += "<h2>Notes</h2>\n<ul>\n";
    for (const auto& note : page.footnotes) html += "<li>" + markupEscaped(note) + "</li>\n";
    html += "</ul>\n";
  }
  // The script comes last because it looks up the sliders as it runs, so they must be in the page
  // before it.
  return html + kOverlayScript + "</body></html>\n";
}

}  // namespace host
