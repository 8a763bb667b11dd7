/*
 * Puts widgets and previews behind one interface, so that a caller can list a source and then ask
 * for entries without branching itself. Listing previews turns each into a WidgetInfo whose kind
 * is the preview's name, and that kind is what must come back when entries are asked for with the
 * same source.
 */
#include "host/extension/WidgetSource.h"

#include "cli/Nearest.h"
#include "host/extension/PreviewBuild.h"
#include "host/support/HostError.h"
#include "terminal/Excerpt.h"
#include "terminal/Joined.h"

namespace host {
namespace {

std::string kinds(const std::vector<WidgetInfo>& widgets) {
  std::vector<std::string> names;
  for (const auto& widget : widgets) names.push_back(widget.kind);
  return terminal::joined(names, ", ");
}

std::string familyNames(const WidgetInfo& widget) {
  std::vector<std::string> names;
  for (auto family : widget.families) names.emplace_back(widgetkit::name(family));
  return terminal::joined(names, ", ");
}

}  // namespace

// Returns a reference into `widgets`, which must outlive its use. An unknown kind and an
// unsupported family give different errors, the latter listing the families that would work.
const WidgetInfo& requireWidget(const std::vector<WidgetInfo>& widgets, std::string_view kind,
                                widgetkit::WidgetFamily family) {
  for (const auto& widget : widgets) {
    // Kinds are compared exactly; a near miss only feeds the suggestion below.
    if (widget.kind != kind) continue;
    if (!widget.supports(family))
      throw UsageError(widget.kind + " does not support the family " +
                       std::string(widgetkit::name(family)) + " (it supports " +
                       familyNames(widget) + ")");
    return widget;
  }
  std::vector<std::string> names;
  for (const auto& widget : widgets) names.push_back(widget.kind);
  std::string guess;
  if (auto nearest = cli::nearestName(kind, names)) guess = "; did you mean \"" + *nearest + "\"?";
  throw UsageError("no widget of kind " + terminal::quoted(kind) + guess + " (the bundle has " +
                   kinds(widgets) + ")");
}

std::vector<WidgetInfo> widgetsFrom(ExtensionClient& client, WidgetSource source) {
  // An empty widget list is returned as it is, while an empty preview list is an error below.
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
  // `request` matters only here; previews have a single way of answering, so for them it is
  // ignored.
  if (source == WidgetSource::widgets) return client.entries(request, kind, family, now);
  return client.previewEntries(kind, family, now);
}

}  // namespace host
