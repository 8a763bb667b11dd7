/*
 * Builds a picture that fills its space, choosing between two constructions by the OS version
 * found at run time.
 */
#include "calming_tool/FullBleedArtwork.h"

#include "platform/foundation/ProcessInfo.h"

namespace tovel {
namespace {

ui::AnyView accentedArtwork(const std::string& name) {
  auto artwork =
      ui::Image(name)
          .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
          .widgetAccentedRenderingMode(ui::WidgetAccentedRenderingMode::accentedDesaturated)
          .aspectRatio(std::nullopt, ui::ContentMode::fill);
  // Fill mode can make the picture larger than its space. As an overlay it leaves the size to the
  // clear color, and the clipping removes what sticks out.
  return ui::AnyView(ui::Color::clear.overlay(artwork, ui::Alignment::center).clipped());
}

ui::SomeView plainArtwork(const std::string& name) {
  return ui::Image(name)
      .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
      .aspectRatio(std::nullopt, ui::ContentMode::fill);
}

}  // namespace

ui::SomeView fullBleedArtwork(const std::string& name) {
  return ui::buildEither(
      foundation::processInfo::isOperatingSystemAtLeast({18, 0, 0}),
      [&] { return accentedArtwork(name); }, [&] { return plainArtwork(name); });
}

}  // namespace tovel
