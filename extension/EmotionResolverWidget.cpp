/*
 * Assembles the widget's configuration from its kind, an entry provider and a static function that
 * turns an entry into its view. The margin setting is applied first, and the name, description and
 * families are chained onto the result.
 */
#include "extension/EmotionResolverWidget.h"

#include "extension/ContentMarginsDisabledIfAvailable.h"

namespace tovel {

EmotionResolverWidget::Configuration EmotionResolverWidget::body() const {
  using widgetkit::LocalizedStringKey;
  using widgetkit::WidgetFamily;
  return contentMarginsDisabledIfAvailable(
             Configuration(kind, EmotionResolverProvider(), &EmotionResolverWidget::content))
      .configurationDisplayName(LocalizedStringKey("Technique widget"))
      .description(LocalizedStringKey("One-tap to breathe, reflect, or challenge your thoughts"))
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium});
}

EmotionResolverWidgetView EmotionResolverWidget::content(const EmotionResolverEntry& entry) {
  return EmotionResolverWidgetView{entry};
}

}  // namespace tovel
