#include "sos/SOSArtworkBody.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URL.h"
#include "technique/WidgetBackground.h"

namespace tovel {
namespace {

constexpr const char* kSOSLink = "tovel-app://open?sos=1";

// From OS 18: desaturated when the host shows the widget accented, centred on a clear colour
// that takes the stack's space, and cut off at the widget's edges.
ui::AnyView accentedArtwork(const std::string& name) {
  auto artwork =
      ui::Image(name)
          .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
          .widgetAccentedRenderingMode(ui::WidgetAccentedRenderingMode::accentedDesaturated)
          .aspectRatio(std::nullopt, ui::ContentMode::fill);
  return ui::AnyView(ui::Color::clear.overlay(artwork, ui::Alignment::center).clipped());
}

ui::SomeView plainArtwork(const std::string& name) {
  return ui::Image(name)
      .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
      .aspectRatio(std::nullopt, ui::ContentMode::fill);
}

}  // namespace

ui::SomeView sosArtworkBody(widgetkit::WidgetFamily family, const std::string& smallName,
                            const std::string& otherName) {
  const bool isSmall =
      widgetkit::rawValue(family) == widgetkit::rawValue(widgetkit::WidgetFamily::systemSmall);
  const std::string& name = isSmall ? smallName : otherName;
  auto content = ui::buildEither(
      foundation::processInfo::isOperatingSystemAtLeast({18, 0, 0}),
      [&] { return accentedArtwork(name); }, [&] { return plainArtwork(name); });
  return widgetBackground(ui::ZStack(ui::Alignment::center, content), ui::Color::white)
      .widgetURL(foundation::URL::fromString(kSOSLink));
}

}  // namespace tovel
