#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/extension/ExtensionClient.h"
#include "platform/foundation/Date.h"
#include "platform/names/NameTable.h"
#include "platform/widgetkit_core/WidgetFamily.h"

namespace host {

// What the commands that draw a whole set draw: the bundle's widgets, or the previews declared
// in code, which only the preview build serves, each drawn as a widget of its own.
enum class WidgetSource { widgets, previews };

inline constexpr names::NameEntry<WidgetSource> kWidgetSourceNames[] = {
    {WidgetSource::widgets, "widgets"},
    {WidgetSource::previews, "previews"},
};
static_assert(names::coversInOrder(kWidgetSourceNames, WidgetSource::previews));
constexpr std::span<const names::NameEntry<WidgetSource>> nameTable(WidgetSource) {
  return kWidgetSourceNames;
}

// The widget of `kind` that supports `family`; a UsageError naming what is wrong otherwise, with
// the nearest kind when the bundle has none of that name.
const WidgetInfo& requireWidget(const std::vector<WidgetInfo>& widgets, std::string_view kind,
                                widgetkit::WidgetFamily family);

// The widgets of the source; for previews, one for each preview (Previews.h asWidget). A
// HostError when the extension declares no previews.
std::vector<WidgetInfo> widgetsFrom(ExtensionClient& client, WidgetSource source);
// The entries `kind` answers in `family`: a widget's of the request, a preview's own.
EntriesResponse entriesFrom(ExtensionClient& client, WidgetSource source, EntryRequest request,
                            const std::string& kind, widgetkit::WidgetFamily family,
                            std::optional<foundation::Date> now);

}  // namespace host
