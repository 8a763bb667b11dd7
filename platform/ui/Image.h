#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/names/NameTable.h"
#include "platform/ui/Availability.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewModifiers.h"

namespace ui {

// How an image is drawn when the host shows the widget accented.
enum class WidgetAccentedRenderingMode { accented, accentedDesaturated, desaturated, fullColor };

inline constexpr names::NameEntry<WidgetAccentedRenderingMode> kAccentedRenderingModeNames[] = {
    {WidgetAccentedRenderingMode::accented, "accented"},
    {WidgetAccentedRenderingMode::accentedDesaturated, "accentedDesaturated"},
    {WidgetAccentedRenderingMode::desaturated, "desaturated"},
    {WidgetAccentedRenderingMode::fullColor, "fullColor"},
};
static_assert(names::coversInOrder(kAccentedRenderingModeNames,
                                   WidgetAccentedRenderingMode::fullColor));
constexpr std::span<const names::NameEntry<WidgetAccentedRenderingMode>> nameTable(
    WidgetAccentedRenderingMode) {
  return kAccentedRenderingModeNames;
}

inline constexpr Availability kAccentedRenderingModeAvailability{"widgetAccentedRenderingMode(_:)",
                                                                 {18, 0, 0}};

// How a resizable image fills the space beyond its own size.
enum class ResizingMode { tile, stretch };

inline constexpr names::NameEntry<ResizingMode> kResizingModeNames[] = {
    {ResizingMode::tile, "tile"},
    {ResizingMode::stretch, "stretch"},
};
static_assert(names::coversInOrder(kResizingModeNames, ResizingMode::stretch));
constexpr std::span<const names::NameEntry<ResizingMode>> nameTable(ResizingMode) {
  return kResizingModeNames;
}

// An image asset of the extension's own, by name. Its own modifiers return an image again,
// so they chain before the general ones; each still gets a node of its own, in the order
// applied.
class Image : public ViewModifiers<Image> {
 public:
  using ResizingMode = ui::ResizingMode;

  // Looked up among the extension's own assets (no other bundle exists here).
  explicit Image(std::string name) : name_(std::move(name)) {}

  // Scales the image to the space it is given instead of keeping its own size.
  Image resizable(EdgeInsets capInsets, ResizingMode resizingMode) const;
  // From OS 18 on; callers ask the OS version first.
  Image widgetAccentedRenderingMode(std::optional<WidgetAccentedRenderingMode> mode) const;

  Node makeNode(const EnvironmentValues& environment) const;

 private:
  struct Resizable {
    EdgeInsets capInsets;
    ResizingMode resizingMode;
  };
  struct AccentedRenderingMode {
    std::optional<WidgetAccentedRenderingMode> mode;
  };
  using Step = std::variant<Resizable, AccentedRenderingMode>;

  Image with(Step step) const;
  static Node wrap(Node image, const Step& step);

  std::string name_;
  std::vector<Step> steps_;
};

}  // namespace ui
