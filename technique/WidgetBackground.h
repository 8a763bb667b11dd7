#pragma once

#include <utility>

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/Toolkit.h"

namespace tovel {

// Gives a widget its background on every OS it runs on: from 17.0 the container background,
// which the host draws full bleed outside the content margins; before, a plain background
// behind the view. The OS is asked on every call.
template <ui::View Content, ui::View Background>
ui::SomeView widgetBackground(Content content, Background background) {
  if (foundation::processInfo::isOperatingSystemAtLeast({17, 0, 0})) {
    return ui::ModifiedContent(
        std::move(content),
        ui::ContainerBackgroundModifier<Background>{ui::ContainerBackgroundPlacement::widget,
                                                    ui::Alignment::center, std::move(background)});
  }
  return ui::ModifiedContent(std::move(content), ui::BackgroundModifier<Background>{
                                                     std::move(background), ui::Alignment::center});
}

}  // namespace tovel
