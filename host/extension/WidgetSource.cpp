#include "host/extension/WidgetSource.h"

#include "host/extension/PreviewBuild.h"
#include "host/support/HostError.h"

namespace host {

std::vector<WidgetInfo> widgetsFrom(ExtensionClient& client, WidgetSource source) {
  if (source == WidgetSource::widgets) return client.widgets();
  std::vector<WidgetInfo> widgets;
  for (const PreviewInfo& preview : client.previews()) widgets.push_back(asWidget(preview));
  if (widgets.empty())
    throw HostError("the extension declares no previews (they are in its preview build, " +
                    std::string(kPreviewBundleName) + ")");
  return widgets;
}

EntriesResponse entriesFrom(ExtensionClient& client, WidgetSource source, EntryRequest request,
                            const std::string& kind, widgetkit::WidgetFamily family,
                            std::optional<foundation::Date> now) {
  if (source == WidgetSource::widgets) return client.entries(request, kind, family, now);
  return client.previewEntries(kind, family, now);
}

}  // namespace host
