/*
 * Assembles the shared SOS view from the inside out: the artwork chosen by family, a centred
 * stack, the white background, then the tap link on the whole.
 */
#include "sos/SOSArtworkBody.h"

#include "calming_tool/FullBleedArtwork.h"
#include "platform/foundation/URL.h"
#include "technique/WidgetBackground.h"

namespace tovel {
namespace {

constexpr const char* kSOSLink = "tovel-app://open?sos=1";

}  // namespace

ui::SomeView sosArtworkBody(widgetkit::WidgetFamily family, const std::string& smallName,
                            const std::string& otherName) {
  // The accessory families count as not small, so they take the other name just as systemMedium
  // does.
  const bool isSmall =
      widgetkit::rawValue(family) == widgetkit::rawValue(widgetkit::WidgetFamily::systemSmall);
  return widgetBackground(
             ui::ZStack(ui::Alignment::center, fullBleedArtwork(isSmall ? smallName : otherName)),
             ui::Color::white)
      .widgetURL(foundation::URL::fromString(kSOSLink));
}

}  // namespace tovel
