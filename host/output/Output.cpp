/*
 * Turns the extension's answers into printed text, as JSON for programs or as lines for people.
 * The JSON functions fill a writer member by member and move its text out at the end; the others
 * append to a string. Both forms of an entry take its link, images and texts from the same queries
 * on its view, so they agree. In the forms for people, names and texts from the extension go
 * through terminalSafe or terminalLines before they reach the terminal.
 */
#include "host/output/Output.h"

#include "host/extension/JSONCopy.h"
#include "host/output/PrintedLines.h"
#include "platform/foundation/JSONWriter.h"
#include "platform/ui/NodeQueries.h"
#include "platform/ui/TreeText.h"
#include "terminal/Joined.h"
#include "terminal/TerminalText.h"

namespace host {
namespace {

void writeTexts(foundation::JSONWriter& json, const std::vector<std::string>& texts) {
  json.beginArray();
  for (const auto& text : texts) json.string(text);
  json.endArray();
}

// Writes the same keys for each entry: one without a link has a null url, so readers need not test
// for the key.
void writeEntry(foundation::JSONWriter& json, const Entry& entry) {
  json.beginObject();
  json.key("date");
  json.string(entry.date.iso8601());
  json.key("url");
  if (auto url = ui::widgetURL(entry.view))
    json.string(*url);
  else
    json.null();
  json.key("images");
  writeTexts(json, ui::imagesInDrawingOrder(entry.view));
  json.key("texts");
  writeTexts(json, ui::textsInDrawingOrder(entry.view));
  json.key("view");
  // The view is copied from the entry's archive, while the url, images and texts above are read
  // from entry.view.
  copyJSON(entry.archive, json);
  json.endObject();
}

std::string quoted(const std::vector<std::string>& texts) {
  std::vector<std::string> each;
  // Each text gets its own quotes before the joining, so a comma inside a text is not taken for
  // the one between two texts.
  for (const auto& text : texts) each.push_back("\"" + terminal::terminalSafe(text) + "\"");
  return terminal::joined(each, ", ");
}

}  // namespace

std::string widgetsJSON(const std::vector<WidgetInfo>& widgets) {
  foundation::JSONWriter json;
  json.beginArray();
  for (const auto& widget : widgets) {
    json.beginObject();
    json.key("kind");
    json.string(widget.kind);
    json.key("displayName");
    json.string(widget.displayName);
    json.key("description");
    json.string(widget.description);
    json.key("families");
    json.beginArray();
    for (auto family : widget.families) json.string(widgetkit::name(family));
    json.endArray();
    json.key("contentMarginsDisabled");
    json.boolean(widget.contentMarginsDisabled);
    json.endObject();
  }
  json.endArray();
  // The writer gives up its text here and must not be used afterwards.
  return std::move(json).text() + "\n";
}

std::string widgetsText(const std::vector<WidgetInfo>& widgets) {
  std::string text;
  for (const auto& widget : widgets) {
    std::vector<std::string> families;
    for (auto family : widget.families) families.emplace_back(widgetkit::name(family));
    text += terminal::terminalSafe(widget.kind) + " \"" +
            terminal::terminalSafe(widget.displayName) + "\"\n";
    text += "  " + terminal::terminalSafe(widget.description) + "\n";
    text += "  families: " + terminal::joined(families, ", ") + "\n";
    text += std::string("  content margins: ") +
            (widget.contentMarginsDisabled ? "disabled" : "default") + "\n";
  }
  return text;
}

std::string entriesJSON(const EntriesReport& report) {
  foundation::JSONWriter json;
  json.beginObject();
  json.key("kind");
  json.string(report.settings.kind);
  json.key("family");
  json.string(widgetkit::name(report.settings.family));
  json.key("request");
  json.string(name(report.settings.request));
  json.key("os");
  json.string(report.settings.os.text());
  json.key("entries");
  json.beginArray();
  for (const auto& entry : report.response.entries) writeEntry(json, entry);
  json.endArray();
  json.key("policy");
  // An object with the date under "after", or null when the answer names no time to reload.
  if (report.response.reloadAfter) {
    json.beginObject();
    json.key("after");
    json.string(report.response.reloadAfter->iso8601());
    json.endObject();
  } else {
    json.null();
  }
  json.key("stdout");
  // These lines may hold any bytes, so they go through writePrintedLines, which repairs them, and
  // not through writeTexts.
  writePrintedLines(json, report.response.standardOutput);
  json.key("warnings");
  writeTexts(json, report.warnings);
  json.endObject();
  return std::move(json).text() + "\n";
}

std::string entriesTree(const EntriesReport& report) {
  std::string text;
  for (const auto& entry : report.response.entries) {
    // From the second entry on, the text already ends in a line feed, so one more leaves a blank
    // line between two trees.
    if (!text.empty()) text += "\n";
    text += terminal::terminalLines(ui::treeText(entry.view));
    // Added only where the tree did not end in one, so that no second blank line appears.
    if (!text.ends_with('\n')) text += "\n";
  }
  return text;
}

std::string entriesText(const EntriesReport& report) {
  const auto& response = report.response;
  std::string text = terminal::terminalSafe(report.settings.kind) + " " +
                     std::string(name(report.settings.request)) + ", " +
                     std::string(widgetkit::name(report.settings.family)) + ", OS " +
                     report.settings.os.text() + ": " + std::to_string(response.entries.size()) +
                     (response.entries.size() == 1 ? " entry\n" : " entries\n");
  for (const auto& entry : response.entries) {
    auto url = ui::widgetURL(entry.view);
    text += entry.date.iso8601() + "\n";
    // The image names are joined first and made fit for the terminal as one string, without
    // quotes.
    text += "  images: " +
            terminal::terminalSafe(terminal::joined(ui::imagesInDrawingOrder(entry.view), ", ")) +
            "\n";
    text += "  texts:  " + quoted(ui::textsInDrawingOrder(entry.view)) + "\n";
    text += "  url:    " + (url ? terminal::terminalSafe(*url) : std::string("none")) + "\n";
  }
  // Without a reload time there is no line at all, where entriesJSON writes a null policy.
  if (response.reloadAfter) text += "reload after " + response.reloadAfter->iso8601() + "\n";
  for (const auto& line : response.standardOutput)
    text += "extension printed: " + terminal::terminalSafe(line) + "\n";
  return text;
}

}  // namespace host
