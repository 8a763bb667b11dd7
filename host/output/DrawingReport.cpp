/*
 * Writes the parts that drawing reports share into a writer the caller owns. beginDrawingReport
 * leaves its object open, so the caller's members and the closing endObject must come before
 * printReport.
 */
#include "host/output/DrawingReport.h"

#include "host/settings/SettingsTable.h"

#include <cstdio>

namespace host {

void beginDrawingReport(foundation::JSONWriter& json, std::string_view command) {
  json.beginObject();
  json.key("format");
  json.number(std::int64_t(kDrawingReportFormat));
  json.key("command");
  json.string(command);
}

void writeTextArray(foundation::JSONWriter& json, const std::vector<std::string>& texts) {
  json.beginArray();
  for (const auto& text : texts) json.string(text);
  json.endArray();
}

// Both members land in the object the caller has open; writeSettings gets an object of its own to
// fill.
void writeWarningsAndSettings(foundation::JSONWriter& json,
                              const std::vector<std::string>& warnings,
                              const PhoneSettings& settings) {
  json.key("warnings");
  writeTextArray(json, warnings);
  json.key("settings");
  json.beginObject();
  writeSettings(json, settings);
  json.endObject();
}

void printReport(const foundation::JSONWriter& json) {
  const std::string line = json.text() + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  // Flushed so the report goes out now and does not wait in the buffer.
  std::fflush(stdout);
}

}  // namespace host
