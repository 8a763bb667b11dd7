#pragma once

#include <span>

#include "platform/names/NameTable.h"

namespace host {

// How the host shows the widget: in its own colors, or accented (OS 18), tinted in one color.
enum class RenderMode { fullColor, accented };

inline constexpr names::NameEntry<RenderMode> kRenderModeNames[] = {
    {RenderMode::fullColor, "fullColor"},
    {RenderMode::accented, "accented"},
};
static_assert(names::coversInOrder(kRenderModeNames, RenderMode::accented));
constexpr std::span<const names::NameEntry<RenderMode>> nameTable(RenderMode) {
  return kRenderModeNames;
}

}  // namespace host
