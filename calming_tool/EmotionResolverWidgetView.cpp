#include "calming_tool/EmotionResolverWidgetView.h"

#include "calming_tool/FullBleedArtwork.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"

namespace tovel {
namespace {

// From OS 17.0 on the phone shows a widget whose view declares no container background as a
// notice to adopt one, in place of the widget. A clear one leaves the artwork, which covers the
// whole widget, as it was; before 17.0 the view has no background at all.
ui::SomeView withClearContainerBackground(ui::SomeView content) {
  if (!foundation::processInfo::isOperatingSystemAtLeast({17, 0, 0})) return content;
  return content.containerBackground(ui::ContainerBackgroundPlacement::widget,
                                     ui::Alignment::center, [] { return ui::Color::clear; });
}

}  // namespace

ui::SomeView EmotionResolverWidgetView::body() const {
  using widgetkit::rawValue;
  using widgetkit::WidgetFamily;
  const bool isSmall = rawValue(family()) == rawValue(WidgetFamily::systemSmall);
  return withClearContainerBackground(
             ui::ZStack(ui::Alignment::center, fullBleedArtwork(entry.tool.imageName(isSmall))))
      .widgetURL(foundation::URL::fromString(entry.tool.deepLink()));
}

}  // namespace tovel
