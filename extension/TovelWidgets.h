#pragma once

#include <string>

#include "platform/widgetkit/StaticConfiguration.h"
#include "technique/Provider.h"
#include "technique/SimpleEntry.h"
#include "technique/TechniqueWidget.h"

namespace tovel {

// The technique widget, offered as "Mantra widget": one of the user's own techniques over a
// background that steps one further on every timeline.
struct TovelWidgets {
  using Configuration =
      widgetkit::StaticConfiguration<Provider, TechniqueWidget (*)(const SimpleEntry&)>;

  const std::string kind;

  TovelWidgets() : kind("TovelWidgets") {}

  Configuration body() const;

  // The entry's technique on its background; the entry's date does not reach the view.
  static TechniqueWidget content(const SimpleEntry& entry);
};

}  // namespace tovel
