#include "calming_tool/EmotionResolverWidgetView.h"

#include "calming_tool/FullBleedArtwork.h"
#include "platform/foundation/URL.h"

namespace tovel {

ui::SomeView EmotionResolverWidgetView::body() const {
  using widgetkit::rawValue;
  using widgetkit::WidgetFamily;
  const bool isSmall = rawValue(family()) == rawValue(WidgetFamily::systemSmall);
  return ui::ZStack(ui::Alignment::center, fullBleedArtwork(entry.tool.imageName(isSmall)))
      .widgetURL(foundation::URL::fromString(entry.tool.deepLink()));
}

}  // namespace tovel
