#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/names/NameTable.h"
#include "platform/ui/Value.h"

namespace ui {

// Where a container places its content inside the space it has.
enum class Alignment {
  center,
  top,
  bottom,
  leading,
  trailing,
  topLeading,
  topTrailing,
  bottomLeading,
  bottomTrailing,
};

inline constexpr names::NameEntry<Alignment> kAlignmentNames[] = {
    {Alignment::center, "center"},
    {Alignment::top, "top"},
    {Alignment::bottom, "bottom"},
    {Alignment::leading, "leading"},
    {Alignment::trailing, "trailing"},
    {Alignment::topLeading, "topLeading"},
    {Alignment::topTrailing, "topTrailing"},
    {Alignment::bottomLeading, "bottomLeading"},
    {Alignment::bottomTrailing, "bottomTrailing"},
};
static_assert(names::coversInOrder(kAlignmentNames, Alignment::bottomTrailing));
constexpr std::span<const names::NameEntry<Alignment>> nameTable(Alignment) {
  return kAlignmentNames;
}

// How a view with proportions of its own meets the space it is offered: `fill` covers it and
// overflows, `fit` stays inside it.
enum class ContentMode { fit, fill };

inline constexpr names::NameEntry<ContentMode> kContentModeNames[] = {
    {ContentMode::fit, "fit"},
    {ContentMode::fill, "fill"},
};
static_assert(names::coversInOrder(kContentModeNames, ContentMode::fill));
constexpr std::span<const names::NameEntry<ContentMode>> nameTable(ContentMode) {
  return kContentModeNames;
}

enum class Edge { top, leading, bottom, trailing };

inline constexpr names::NameEntry<Edge> kEdgeNames[] = {
    {Edge::top, "top"},
    {Edge::leading, "leading"},
    {Edge::bottom, "bottom"},
    {Edge::trailing, "trailing"},
};
static_assert(names::coversInOrder(kEdgeNames, Edge::trailing));
constexpr std::span<const names::NameEntry<Edge>> nameTable(Edge) {
  return kEdgeNames;
}

// A set of edges, as padding takes them.
class EdgeSet {
 public:
  constexpr EdgeSet() = default;
  constexpr EdgeSet(std::initializer_list<Edge> edges) {
    for (Edge edge : edges) bits_ |= bit(edge);
  }

  static const EdgeSet all;

  constexpr bool contains(Edge edge) const { return (bits_ & bit(edge)) != 0; }
  constexpr EdgeSet with(Edge edge) const {
    EdgeSet set = *this;
    set.bits_ |= bit(edge);
    return set;
  }
  // "all" for every edge, else the list of the edges in the set, top first.
  Value value() const;

  friend bool operator==(EdgeSet, EdgeSet) = default;

 private:
  static constexpr std::uint8_t bit(Edge edge) { return std::uint8_t(1u << int(edge)); }
  std::uint8_t bits_ = 0;
};

inline constexpr EdgeSet EdgeSet::all{Edge::top, Edge::leading, Edge::bottom, Edge::trailing};

// Distances from each edge, in points.
struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;

  Value value() const;  // {top, leading, bottom, trailing}

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// How a shape is filled, as clipping takes it.
struct FillStyle {
  bool eoFill = false;
  bool antialiased = true;

  friend bool operator==(const FillStyle&, const FillStyle&) = default;
};

}  // namespace ui
