#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/extension/ExtensionProcess.h"
#include "host/settings/EntryRequest.h"
#include "platform/foundation/Date.h"
#include "platform/names/NameTable.h"
#include "platform/ui/Node.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// A widget as the extension lists it.
struct WidgetInfo {
  std::string kind;
  std::string displayName;
  std::string description;
  std::vector<widgetkit::WidgetFamily> families;
  bool contentMarginsDisabled = false;
  // The language its name and description are in, where the extension says.
  std::optional<std::string> language;

  bool supports(widgetkit::WidgetFamily family) const;
};

// A preview as the extension's preview build lists it.
struct PreviewInfo {
  std::string name;
  std::vector<widgetkit::WidgetFamily> families;
  std::optional<std::string> widgetKind;  // the widget it shows; none for a view on its own
  bool contentMarginsDisabled = false;

  bool supports(widgetkit::WidgetFamily family) const;
};

struct Entry {
  foundation::Date date;
  std::string archive;  // the view as the extension sent it
  ui::Node view;        // the same, decoded
};

struct EntriesResponse {
  std::vector<Entry> entries;
  std::optional<foundation::Date> reloadAfter;  // a timeline's policy; none otherwise
  std::vector<std::string> standardOutput;      // what the extension printed meanwhile
};

// The host's side of the connection protocol of platform/widgetkit/HostLoop.h. Every reply is
// checked against the protocol; anything else is a HostError naming what was wrong.
class ExtensionClient {
 public:
  explicit ExtensionClient(ExtensionProcess& process);
  ~ExtensionClient();
  ExtensionClient(const ExtensionClient&) = delete;
  ExtensionClient& operator=(const ExtensionClient&) = delete;

  std::vector<WidgetInfo> widgets();
  EntriesResponse entries(EntryRequest request, std::string_view kind,
                          widgetkit::WidgetFamily family, std::optional<foundation::Date> now);

  // The previews the extension declares; none from an extension built without them.
  std::vector<PreviewInfo> previews();
  // Every entry the preview `name` declares for `family`, in its order, under the clock `now`.
  EntriesResponse previewEntries(std::string_view name, widgetkit::WidgetFamily family,
                                 std::optional<foundation::Date> now);

 private:
  // The JSON parser, kept from reply to reply for its buffers; its headers stay in the source.
  struct ReplyParser;

  ExtensionProcess& process_;
  std::unique_ptr<ReplyParser> parser_;
};

}  // namespace host
