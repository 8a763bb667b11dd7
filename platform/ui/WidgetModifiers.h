#pragma once

#include <optional>

#include "platform/foundation/URL.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// The link the host opens when the widget is tapped; none gives the widget no link.
struct WidgetURLModifier {
  std::optional<foundation::URL> url;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {"widgetURL",
            {{"url", url ? Value(url->absoluteString()) : Value()}},
            {resolve(content, environment)}};
  }
};

// Puts the content into the group the host tints when it shows the widget accented.
struct WidgetAccentableModifier {
  bool isAccentable;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {"widgetAccentable", {{"isAccentable", isAccentable}}, {resolve(content, environment)}};
  }
};

// Where a container background goes; widgets have one placement.
enum class ContainerBackgroundPlacement { widget };

// The background the host draws behind the whole widget, full bleed, outside its content
// margins.
template <typename Background>
struct ContainerBackgroundModifier {
  ContainerBackgroundPlacement placement;
  Alignment alignment;
  Background background;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {"containerBackground",
            {{"placement", "widget"}, {"alignment", std::string(name(alignment))}},
            {resolve(content, environment), resolve(background, environment)}};
  }
};

}  // namespace ui
