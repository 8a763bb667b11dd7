// The host's reading of the extension's replies, on any bytes: the first byte picks the
// request the reply answers (with 0x40 set, a preview request), the rest is the reply. It is
// either refused with a HostError of one line or read into widgets, previews or entries that
// the host's JSON output then carries as valid JSON.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/extension/ExtensionClient.h"
#include "host/extension/ExtensionProcess.h"
#include "host/output/Output.h"
#include "host/output/PreviewOutput.h"
#include "host/support/HostError.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ScriptedExtensionProcess.h"

namespace {

using tests::require;

void requireJSON(const std::string& text, const char* promise) {
  simdjson::dom::parser parser;
  require(!parser.parse(text).error(), promise);
}

void readPreviewReply(host::ExtensionClient& client, std::uint8_t selector) {
  if (selector % 2 == 0) {
    auto previews = client.previews();
    requireJSON(host::previewsJSON(previews), "the preview list prints as JSON");
    host::previewsText(previews);
    return;
  }
  auto family = selector & 0x80 ? widgetkit::WidgetFamily::systemMedium
                                : widgetkit::WidgetFamily::systemSmall;
  host::EntriesReport report;
  report.settings.kind = "SOSWidget";
  report.settings.family = family;
  report.settings.request = host::EntryRequest::placeholder;
  report.response = client.previewEntries(report.settings.kind, family, std::nullopt);
  requireJSON(host::entriesJSON(report), "a preview's entries print as JSON");
}

void readReply(host::ExtensionClient& client, std::uint8_t selector) {
  if (selector & 0x40) return readPreviewReply(client, selector);
  if (selector % 4 == 0) {
    requireJSON(host::widgetsJSON(client.widgets()), "the widget list prints as JSON");
    return;
  }
  auto request = static_cast<host::EntryRequest>(selector % 4 - 1);
  auto family = selector & 0x80 ? widgetkit::WidgetFamily::systemMedium
                                : widgetkit::WidgetFamily::systemSmall;
  host::EntriesReport report;
  report.settings.kind = "TovelWidgets";
  report.settings.family = family;
  report.settings.request = request;
  report.response = client.entries(request, report.settings.kind, family, std::nullopt);
  requireJSON(host::entriesJSON(report), "entries print as JSON");
  host::entriesTree(report);
  host::entriesText(report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  tests::scriptNextReply(std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1));
  host::ExtensionProcess process(host::ExtensionLaunch{});
  host::ExtensionClient client(process);
  try {
    readReply(client, bytes[0]);
  } catch (const host::HostError& error) {
    require(std::string_view(error.what()).find_first_of("\r\n") == std::string_view::npos,
            "a host error is one line");
  }
  return 0;
}
