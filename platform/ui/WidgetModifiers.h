#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/names/NameTable.h"
#include "platform/ui/Availability.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// The link the host opens when the widget is tapped; none gives the widget no link.
struct WidgetURLModifier {
  std::optional<foundation::URL> url;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::widgetURL,
            {{"url", url ? Value(url->absoluteString()) : Value()}},
            {resolve(content, environment)}};
  }
};

// Puts the content into the group the host tints when it shows the widget accented.
struct WidgetAccentableModifier {
  bool isAccentable;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::widgetAccentable,
            {{"isAccentable", isAccentable}},
            {resolve(content, environment)}};
  }
};

// Where a container background goes; widgets have one placement.
enum class ContainerBackgroundPlacement { widget };

inline constexpr names::NameEntry<ContainerBackgroundPlacement> kPlacementNames[] = {
    {ContainerBackgroundPlacement::widget, "widget"},
};
static_assert(names::coversInOrder(kPlacementNames, ContainerBackgroundPlacement::widget));
constexpr std::span<const names::NameEntry<ContainerBackgroundPlacement>> nameTable(
    ContainerBackgroundPlacement) {
  return kPlacementNames;
}

inline constexpr Availability kContainerBackgroundAvailability{
    "containerBackground(for:alignment:content:)", {17, 0, 0}};

// The background the host draws behind the whole widget, full bleed, outside its content
// margins. Exists from OS 17.0 on: callers ask the OS version first.
template <typename Background>
struct ContainerBackgroundModifier {
  ContainerBackgroundPlacement placement;
  Alignment alignment;
  Background background;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    requireAvailable(kContainerBackgroundAvailability);
    return {NodeKind::containerBackground,
            {{"placement", std::string(names::name(placement))},
             {"alignment", std::string(names::name(alignment))}},
            {resolve(content, environment), resolve(background, environment)}};
  }
};

}  // namespace ui
