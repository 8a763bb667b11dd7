#include "calming_tool/EmotionResolverWidgetView.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"

namespace tovel {
namespace {

using widgetkit::rawValue;
using widgetkit::WidgetFamily;

// Before OS 18: the picture alone. It keeps its proportions and covers all the space it is offered.
ui::SomeView plainArtwork(const std::string& name) {
  return ui::Image(name)
      .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
      .aspectRatio(std::nullopt, ui::ContentMode::fill);
}

// The same picture, drawn desaturated when the host shows the widget accented. The clear
// colour takes the space the stack offers, so the covering picture is centred on it and its
// overflow cut off at the widget's edges.
ui::AnyView accentedArtwork(const std::string& name) {
  auto artwork =
      ui::Image(name)
          .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
          .widgetAccentedRenderingMode(ui::WidgetAccentedRenderingMode::accentedDesaturated)
          .aspectRatio(std::nullopt, ui::ContentMode::fill);
  return ui::AnyView(ui::Color::clear.overlay(artwork, ui::Alignment::center).clipped());
}

}  // namespace

ui::SomeView EmotionResolverWidgetView::body() const {
  const bool isSmall = rawValue(family()) == rawValue(WidgetFamily::systemSmall);
  const std::string name = entry.tool.imageName(isSmall);
  auto artwork = ui::buildEither(
      foundation::processInfo::isOperatingSystemAtLeast({18, 0, 0}),
      [&] { return accentedArtwork(name); }, [&] { return plainArtwork(name); });
  return ui::ZStack(ui::Alignment::center, artwork)
      .widgetURL(foundation::URL::fromString(entry.tool.deepLink()));
}

}  // namespace tovel
