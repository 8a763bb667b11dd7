/*
 * Builds the check's HTML page as one string. checkPageHTML writes the head, the styles and a line
 * of totals, then appends one section from findingHTML for each finding, in the order given.
 * Findings and pictures are paired by index alone, so a caller that sorts or filters one list must
 * do the same to the other.
 */
#include "host/check/CheckPage.h"

#include "host/markup/Markup.h"
#include "host/output/PageStyle.h"

namespace host::check {
namespace {

using markup::markupEscaped;

std::string findingHTML(const Finding& finding, const std::optional<std::string>& picture) {
  const Sighting& worst = finding.worstSighting();
  // The severity's name is also the section's class. The `.error h2` style in checkPageHTML picks
  // its headings by that class, so the two must change together.
  std::string html =
      "<section class=\"finding " + std::string(names::name(finding.rule->severity)) + "\">\n<h2>" +
      markupEscaped(names::name(finding.rule->severity)) + ": " +
      markupEscaped(finding.rule->title) + " <code>" + markupEscaped(finding.rule->id) +
      "</code></h2>\n<p>" + markupEscaped(finding.kind) + ", " +
      markupEscaped(widgetkit::name(finding.family)) + ": " + markupEscaped(finding.where) + " (" +
      std::to_string(finding.sightings.size()) + ")</p>\n<p class=\"muted\">" +
      markupEscaped(finding.rule->explanation) +
      "</p>\n<p>The worst: " + markupEscaped(worst.observation.detail) + ", in the " +
      markupEscaped(sightingPlace(worst)) + ".</p>\n";
  // Without a picture, or when markupLinkTarget gives no target for it, the section loses only its
  // image and keeps its text.
  const auto target = picture ? markup::markupLinkTarget(*picture) : std::nullopt;
  if (target)
    html += "<img src=\"" + *target + "\" alt=\"" + markupEscaped(sightingPlace(worst)) + "\">\n";
  return html + "</section>\n";
}

}  // namespace

std::string checkPageHTML(const CheckReport& report, const std::vector<Finding>& findings,
                          const std::vector<std::optional<std::string>>& pictures,
                          Severity failOn) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>widgethost check</title>\n" +
      std::string(kPageStyle) +
      "<style>section{background:var(--card);border:1px solid var(--line);padding:12px;"
      "margin:12px 0}section img{max-width:420px;background:#8e8e93}.error "
      "h2{color:#d70015}</style>"
      "</head><body>\n<h1>widgethost check</h1>\n<p>" +
      std::to_string(report.drawn) + " pictures drawn for " + std::to_string(report.checked) +
      " pictures of the matrix; " + std::to_string(findings.size()) + " findings, " +
      (anyReaches(findings, failOn) ? "failed" : "passed") + " at " +
      markupEscaped(names::name(failOn)) + ".</p>\n";
  // `pictures` may be shorter than `findings`: with three findings and two pictures, the third
  // section has no image.
  for (std::size_t index = 0; index < findings.size(); ++index)
    html += findingHTML(findings[index], index < pictures.size() ? pictures[index] : std::nullopt);
  return html + "</body></html>\n";
}

}  // namespace host::check
