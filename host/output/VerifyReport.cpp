#include "host/output/VerifyReport.h"

#include <algorithm>

#include "host/markup/Markup.h"
#include "host/output/PageStyle.h"

namespace host {
namespace {

using markup::markupEscaped;

std::string label(const PhoneSettings& settings) {
  return settings.kind + ", " + std::string(widgetkit::name(settings.family)) + ", OS " +
         settings.os.text() + ", " + std::string(names::name(settings.mode)) + ", " +
         settings.device.name;
}

// Whether `file` names a file inside the report's folder, each step of it a plain name: a
// manifest written by hand may name any path, and the page links none outside.
bool insideFolder(std::string_view file) {
  for (std::size_t start = 0; start <= file.size();) {
    const std::size_t end = std::min(file.find('/', start), file.size());
    if (!isPlainFileName(file.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

// A picture that links to its file, the file's name beneath it as the link's text.
std::string pictureCell(const std::optional<std::string>& file, std::string_view role) {
  if (!file || !insideFolder(*file))
    return "<td class=\"same\">no " + std::string(role) + " picture</td>";
  const std::string target = markup::markupLinkTarget(*file).value_or("");
  return "<td><a href=\"" + target + "\"><img src=\"" + target + "\" alt=\"" +
         markupEscaped(std::string(role) + " " + *file) + R"("></a><code class="link">)" +
         markupEscaped(*file) + "</code></td>";
}

std::string differenceRow(const VerifiedPicture& picture) {
  const bool recorded =
      picture.outcome == VerifyOutcome::differs || picture.outcome == VerifyOutcome::gone;
  std::string what = std::string(names::name(picture.outcome));
  if (picture.outcome == VerifyOutcome::differs)
    what += ": " + std::to_string(picture.differingPixels) + " pixels, largest difference " +
            std::to_string(picture.largestDifference);
  if (picture.outcome == VerifyOutcome::damaged) what += ": " + picture.damage;
  return "<tr><th>" + markupEscaped(label(picture.settings)) + "<br><span class=\"muted\">" +
         markupEscaped(what) + "</span></th>" +
         pictureCell(recorded ? std::optional(picture.file) : std::nullopt, "expected") +
         pictureCell(picture.actual, "actual") + pictureCell(picture.diff, "diff") + "</tr>\n";
}

}  // namespace

std::string verifyReportHTML(const std::vector<VerifiedPicture>& pictures,
                             const render::Tolerance& tolerance) {
  std::size_t same = 0;
  std::string rows;
  std::string sameList;
  for (const auto& picture : pictures) {
    if (picture.outcome == VerifyOutcome::same) {
      ++same;
      sameList += "<li>" + markupEscaped(label(picture.settings)) + "</li>\n";
    } else {
      rows += differenceRow(picture);
    }
  }
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>Screenshot report</title>\n";
  html += kPageStyle;
  html += "</head><body>\n<h1>Screenshot report</h1>\n<p>" + std::to_string(pictures.size()) +
          " pictures, " + std::to_string(same) + " the same, " +
          std::to_string(pictures.size() - same) +
          " not; a pixel counts as the same when no channel parts by more than " +
          std::to_string(tolerance.perChannel) + ", and up to " +
          std::to_string(tolerance.differingPixels) +
          " pixels may differ. In the diff, differing pixels are magenta.</p>\n";
  if (!rows.empty())
    html +=
        "<h2>Differences</h2>\n<table>\n<tr><th>Picture</th><th>Expected</th><th>Actual</th>"
        "<th>Diff</th></tr>\n" +
        rows + "</table>\n";
  if (!sameList.empty()) html += "<h2>The same</h2>\n<ul>\n" + sameList + "</ul>\n";
  return html + "</body></html>\n";
}

}  // namespace host
