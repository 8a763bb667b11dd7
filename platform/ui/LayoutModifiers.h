#pragma once

#include <optional>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// Sizes its content to a ratio of width to height; with no ratio, to the content's own.
struct AspectRatioModifier {
  std::optional<double> aspectRatio;
  ContentMode contentMode;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::aspectRatioLayout,
            {{"aspectRatio", aspectRatio ? Value(*aspectRatio) : Value()},
             {"contentMode", std::string(names::name(contentMode))}},
            {resolve(content, environment)}};
  }
};

// Insets its content on the given edges; with no length, by the toolkit's default amount,
// which the host decides.
struct PaddingModifier {
  EdgeSet edges;
  std::optional<double> length;

  template <View Content>
  Node makeNode(const Content& content, const EnvironmentValues& environment) const {
    return {NodeKind::paddingLayout,
            {{"edges", edges.value()}, {"insets", insets()}},
            {resolve(content, environment)}};
  }

 private:
  Value insets() const {
    if (!length) return {};
    auto on = [&](Edge edge) { return edges.contains(edge) ? *length : 0.0; };
    return EdgeInsets{on(Edge::top), on(Edge::leading), on(Edge::bottom), on(Edge::trailing)}
        .value();
  }
};

}  // namespace ui
