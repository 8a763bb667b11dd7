/*
 * Builds the nodes and the list of pictures that the rendering tests share, either from raw parts
 * or through the toolkit's own modifiers.
 */
#include "tests/host/render_engine/RenderFixtures.h"

#include "platform/ui/Toolkit.h"

namespace tests {

ui::Node node(ui::NodeKind kind, ui::Value::Object arguments, std::vector<ui::Node> children) {
  return ui::Node{kind, std::move(arguments), std::move(children)};
}

ui::Node filledImage(const std::string& name) {
  return ui::resolve(ui::Image(name)
                         .resizable(ui::EdgeInsets{}, ui::Image::ResizingMode::stretch)
                         .aspectRatio(std::nullopt, ui::ContentMode::fill),
                     {});
}

std::vector<samples::SampleAssets::Picture> widgetPictures() {
  // All stay within the 718,080 pixels past which an image is refused: the largest, 1092 x 510,
  // has 556,920.
  return {{"technique-bg-7", 474, 474}, {"technique-bg-7-L", 1092, 510},
          {"technique-bg-8", 600, 600}, {"technique-bg-8-L", 600, 600},
          {"Take a breath", 474, 474},  {"Take a breath-L", 1092, 510},
          {"sos-l-1", 1092, 510},       {"square", 600, 600}};
}

}  // namespace tests
