#include "host/plan/PicturePlan.h"

#include <algorithm>

#include "host/rules/PhoneRules.h"

namespace host {
namespace {

// The axis's values, or the one the base holds.
template <class Value>
std::vector<Value> valuesOf(const std::vector<Value>& axis, const Value& base) {
  return axis.empty() ? std::vector<Value>{base} : axis;
}

// The variants one entry is drawn in, mode outermost, then device, appearance and text size.
std::vector<PhoneSettings> picturesOf(const PhoneSettings& asked, const PlanAxes& axes) {
  std::vector<PhoneSettings> pictures;
  for (RenderMode mode : valuesOf(axes.modes, asked.mode)) {
    if (mode == RenderMode::accented && !hasAccentedMode(asked.os)) continue;
    for (const DeviceProfile& device : valuesOf(axes.devices, asked.device))
      for (ui::ColorScheme appearance : valuesOf(axes.appearances, asked.appearance))
        for (ui::ContentSizeCategory textSize : valuesOf(axes.textSizes, asked.textSize)) {
          PhoneSettings picture = asked;
          picture.mode = mode;
          picture.device = device;
          picture.appearance = appearance;
          picture.textSize = textSize;
          if (mode != RenderMode::accented) picture.tint = kWhite;
          pictures.push_back(std::move(picture));
        }
  }
  return pictures;
}

// Whether the filter takes the value: an empty one takes every value.
template <class Value>
bool chosen(const std::vector<Value>& filter, const Value& value) {
  return filter.empty() || std::ranges::find(filter, value) != filter.end();
}

}  // namespace

std::vector<PhoneSettings> launchesOf(const PhoneSettings& base, const PlanAxes& axes) {
  std::vector<PhoneSettings> launches;
  for (const auto& os : valuesOf(axes.os, base.os))
    for (const auto& locale : valuesOf(axes.locales, base.locale)) {
      PhoneSettings launch = base;
      launch.os = os;
      launch.locale = locale;
      launches.push_back(std::move(launch));
    }
  return launches;
}

std::vector<PlannedAsk> planFor(const PhoneSettings& launch, const PlanAxes& axes,
                                const std::vector<WidgetInfo>& widgets) {
  std::vector<PlannedAsk> asks;
  for (const WidgetInfo& widget : widgets)
    for (widgetkit::WidgetFamily family : widget.families)
      for (EntryRequest request : valuesOf(axes.requests, launch.request)) {
        if (!chosen(axes.kinds, widget.kind) || !chosen(axes.families, family)) continue;
        PlannedAsk ask{widget, launch, {}};
        ask.settings.kind = widget.kind;
        ask.settings.family = family;
        ask.settings.request = request;
        ask.pictures = picturesOf(ask.settings, axes);
        if (!ask.pictures.empty()) asks.push_back(std::move(ask));
      }
  return asks;
}

}  // namespace host
