/*
 * Gives a view class its chainable modifiers: a view derives from ViewModifiers of itself, as
 * ZStack does, and inherits them. Each method packs its arguments into a modifier value and hands
 * it, directly or through another method here, to modified(), which pairs it with a copy of the
 * view in a ModifiedContent. The view called on stays unchanged, so dropping the result drops the
 * modifier.
 */
#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/foundation/URL.h"
#include "platform/ui/BackgroundModifier.h"
#include "platform/ui/ClipModifier.h"
#include "platform/ui/Environment.h"
#include "platform/ui/EnvironmentKeyWritingModifier.h"
#include "platform/ui/ForegroundColorModifier.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutModifiers.h"
#include "platform/ui/OverlayModifier.h"
#include "platform/ui/View.h"
#include "platform/ui/WidgetModifiers.h"

namespace ui {

// A declaration is enough here, as the definition is needed only once a modifier call is compiled;
// the include at the end of the file brings it in.
template <typename Content, typename Modifier>
class ModifiedContent;
// Color and Rectangle serve only as default template arguments below, so they need to be complete
// only where such a call is compiled.
class Color;
class Rectangle;

// The modifiers every toolkit view offers. Each returns a new view that holds this one by
// value.
template <typename Self>
class ViewModifiers {
 public:
  // With no ratio, the content keeps its own proportions.
  auto aspectRatio(std::optional<double> aspectRatio, ContentMode contentMode) const {
    return modified(AspectRatioModifier{aspectRatio, contentMode});
  }

  // With no length, the toolkit's default amount.
  auto padding(EdgeSet edges = EdgeSet::all, std::optional<double> length = std::nullopt) const {
    return modified(PaddingModifier{edges, length});
  }

  template <View Overlay>
  auto overlay(Overlay overlay, Alignment alignment = Alignment::center) const {
    return modified(OverlayModifier<Overlay>{std::move(overlay), alignment});
  }

  template <View Background>
  auto background(Background background, Alignment alignment = Alignment::center) const {
    return modified(BackgroundModifier<Background>{std::move(background), alignment});
  }

  template <View Shape>
  auto clipShape(Shape shape, FillStyle style = {}) const {
    return modified(ClipModifier<Shape>{std::move(shape), style});
  }

  // Cuts the view off at its bounds.
  template <typename Shape = Rectangle>
  auto clipped(bool antialiased = false) const {
    return clipShape(Shape(), FillStyle{.eoFill = false, .antialiased = antialiased});
  }

  // T is deduced from keyPath alone, because type_identity_t keeps value out of deduction. A plain
  // TextAlignment or std::nullopt can then convert to the key's own type instead of causing a
  // deduction conflict.
  template <typename T>
  auto environment(T EnvironmentValues::*keyPath, std::type_identity_t<T> value) const {
    return modified(EnvironmentKeyWritingModifier<T>{keyPath, std::move(value)});
  }

  auto font(std::optional<Font> font) const {
    return environment(&EnvironmentValues::font, std::move(font));
  }

  auto multilineTextAlignment(TextAlignment alignment) const {
    return environment(&EnvironmentValues::multilineTextAlignment, alignment);
  }

  template <typename C = Color>
  auto foregroundColor(std::optional<std::type_identity_t<C>> color) const {
    return modified(ForegroundColorModifier<C>{std::move(color)});
  }

  // Applies a modifier that has a body of its own (ModifiedContent.h).
  template <typename Modifier>
  auto modifier(Modifier modifier) const {
    return modified(std::move(modifier));
  }

  // An empty url still wraps the view; the node then carries an empty value for it.
  auto widgetURL(std::optional<foundation::URL> url) const {
    return modified(WidgetURLModifier{std::move(url)});
  }

  auto widgetAccentable(bool isAccentable = true) const {
    return modified(WidgetAccentableModifier{isAccentable});
  }

  // Calls makeBackground once, during this call, and stores the view it returns. The OS version is
  // checked later, when the modifier makes its node.
  template <std::invocable MakeBackground>
  auto containerBackground(ContainerBackgroundPlacement placement, Alignment alignment,
                           MakeBackground makeBackground) const {
    using Background = std::invoke_result_t<MakeBackground>;
    return modified(
        ContainerBackgroundModifier<Background>{placement, alignment, makeBackground()});
  }

 private:
  // The cast is valid only if Self is the very class that derives from this base.
  template <typename Modifier>
  auto modified(Modifier modifier) const {
    return ModifiedContent<Self, Modifier>(static_cast<const Self&>(*this), std::move(modifier));
  }
};

}  // namespace ui

#include "platform/ui/ModifiedContent.h"
