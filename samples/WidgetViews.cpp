/*
 * Builds the technique, calming-tool and SOS views from sample values. Each goes through drawn(),
 * which resolves it under the requested family and OS version, then encodes and decodes it, so the
 * returned node holds only what the archive carries.
 */
#include "samples/WidgetViews.h"

#include "calming_tool/EmotionResolverWidgetView.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Archive.h"
#include "sos/SOSWidget.h"
#include "technique/TechniqueWidget.h"

namespace samples {
namespace {

template <ui::View V>
ui::Node drawn(const V& view, widgetkit::WidgetFamily family, const char* os) {
  // Announced before the view is resolved, so that code asking for the version during resolution
  // sees the requested one.
  foundation::processInfo::announceOperatingSystemVersion(
      *foundation::OperatingSystemVersion::parse(os));
  ui::EnvironmentValues environment;
  environment.widgetFamily = family;
  const std::string archive = ui::archive::encode(ui::resolve(view, environment));
  // Sets 18.0.0 rather than the version announced before the call, so whatever runs next starts
  // from 18.0.0.
  foundation::processInfo::announceOperatingSystemVersion({18, 0, 0});
  return ui::archive::decode(archive);
}

}  // namespace

ui::Node techniqueView(const std::string& text, std::int64_t backgroundIndex,
                       widgetkit::WidgetFamily family, const char* os, const std::string& url) {
  const tovel::WidgetTechnique technique{"1", text, "#CDF1FF", url};
  return drawn(tovel::TechniqueWidget(technique, backgroundIndex), family, os);
}

ui::Node toolView(widgetkit::WidgetFamily family, const char* os) {
  const tovel::EmotionResolverEntry entry{foundation::Date(), tovel::Tools::takeABreath};
  return drawn(tovel::EmotionResolverWidgetView(entry), family, os);
}

ui::Node sosView(widgetkit::WidgetFamily family, const char* os) {
  return drawn(tovel::SOSWidget(), family, os);
}

}  // namespace samples
