/*
 * Builds the notice as centered, padded black text over a white layer, resolved with default
 * environment values, so that nothing from the widget's own environment changes it.
 */
#include "host/render_engine/ContainerBackgroundNotice.h"

#include "platform/ui/Toolkit.h"

namespace host::render::engine {

ui::Node containerBackgroundNotice() {
  return ui::resolve(ui::ZStack(ui::Alignment::center, ui::Color::white,
                                ui::Text("Please adopt containerBackground API")
                                    .foregroundColor(ui::Color::black)
                                    .multilineTextAlignment(ui::TextAlignment::center)
                                    .padding()),
                     ui::EnvironmentValues{});
}

}  // namespace host::render::engine
