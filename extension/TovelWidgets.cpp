/*
 * Ties a provider of entries to the function that draws one entry, under this widget's kind.
 * Margins are settled on the bare configuration, so the name, description and families are set
 * alike on either OS branch.
 */
#include "extension/TovelWidgets.h"

#include "extension/ContentMarginsDisabledIfAvailable.h"

namespace tovel {

TovelWidgets::Configuration TovelWidgets::body() const {
  using widgetkit::LocalizedStringKey;
  using widgetkit::WidgetFamily;
  return contentMarginsDisabledIfAvailable(Configuration(kind, Provider(), &TovelWidgets::content))
      .configurationDisplayName(LocalizedStringKey("Mantra widget"))
      .description(
          LocalizedStringKey("Personalised affirmations and insights to support your goals"))
      .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium});
}

TechniqueWidget TovelWidgets::content(const SimpleEntry& entry) {
  return TechniqueWidget{entry.technique, entry.backgroundIndex};
}

}  // namespace tovel
