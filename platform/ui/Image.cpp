/*
 * Records an image's own modifiers as steps and turns them into nested nodes when the node is
 * built. Each modifier returns a changed copy, so the image it was called on stays as it was.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Overloaded.h"

namespace ui {
Image Image::resizable(EdgeInsets capInsets, ResizingMode resizingMode) const {
  return with(Resizable{capInsets, resizingMode});
}

Image Image::widgetAccentedRenderingMode(std::optional<WidgetAccentedRenderingMode> mode) const {
  // Ends the process on an OS before 18, even when `mode` is empty.
  requireAvailable(kAccentedRenderingModeAvailability);
  return with(AccentedRenderingMode{mode});
}

Image Image::with(Step step) const {
  Image image = *this;
  image.steps_.push_back(step);
  return image;
}

Node Image::makeNode(const EnvironmentValues&) const {
  Node node{NodeKind::image, {{"name", name_}, {"bundle", nullptr}}, {}};
  // The first step ends up innermost: resizable followed by an accented mode gives the mode's node
  // around the resizable node around the image.
  for (const Step& step : steps_) node = wrap(std::move(node), step);
  return node;
}

Node Image::wrap(Node image, const Step& step) {
  // Exactly one lambda runs, so `image` is moved from once.
  return std::visit(
      Overloaded{
          [&](const Resizable& resizable) -> Node {
            return {NodeKind::resizable,
                    {{"capInsets", resizable.capInsets.value()},
                     {"resizingMode", std::string(names::name(resizable.resizingMode))}},
                    {std::move(image)}};
          },
          [&](const AccentedRenderingMode& accented) -> Node {
            return {NodeKind::widgetAccentedRenderingMode,
                    {{"mode",
                      accented.mode ? Value(std::string(names::name(*accented.mode))) : Value()}},
                    {std::move(image)}};
          },
      },
      step);
}

}  // namespace ui
