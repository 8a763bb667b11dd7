/*
 * Lays the technique's text over a picture and passes both to widgetBackground as content with a
 * clear background, so the picture is not the container background itself. The widget family from
 * the environment chooses both the picture's name and the font size.
 */
#include "technique/TechniqueWidget.h"

#include "platform/foundation/URL.h"
#include "technique/CustomFontModifier.h"
#include "technique/ShownText.h"
#include "technique/WidgetBackground.h"

namespace tovel {
namespace {

constexpr const char* kFontName = "EuclidCircularB-Medium";

}  // namespace

ui::SomeView TechniqueWidget::body() const {
  // Fill keeps the picture's own proportions and covers the whole area, so what exceeds it on one
  // axis spills over.
  auto picture = ui::Image(pictureName())
                     .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
                     .aspectRatio(std::nullopt, ui::ContentMode::fill)
                     .widgetAccentable(true);
  auto text = ui::Text(shownText(technique.text))
                  .foregroundColor(ui::Color::white)
                  .multilineTextAlignment(ui::TextAlignment::center)
                  .modifier(CustomFontModifier{kFontName, fontSize()})
                  .padding();
  return widgetBackground(ui::ZStack(ui::Alignment::center, picture, text), ui::Color::clear)
      .widgetURL(foundation::URL::fromString(technique.url));
}

bool TechniqueWidget::isSmall() const {
  return widgetkit::rawValue(widgetFamily()) ==
         widgetkit::rawValue(widgetkit::WidgetFamily::systemSmall);
}

// Index 3 gives "technique-bg-3" in the small family and "technique-bg-3-L" in the others.
std::string TechniqueWidget::pictureName() const {
  return "technique-bg-" + std::to_string(backgroundIndex) + (isSmall() ? "" : "-L");
}

double TechniqueWidget::fontSize() const {
  return isSmall() ? 13 : 18;
}

}  // namespace tovel
