/*
 * Plans a set of pictures as nested loops over the axes, in three stages: launchesOf fixes OS and
 * locale, planFor adds widget, family and request, and picturesOf adds mode, tint, device,
 * appearance and text size. Each stage copies the settings it is given and overwrites its own
 * fields, so what it does not vary passes through from the base. PlanShard chooses separately, by
 * the hash of a key.
 */
#include "host/plan/PicturePlan.h"

#include <algorithm>

#include "host/rules/PhoneRules.h"
#include "host/settings/SettingsTable.h"
#include "platform/foundation/JSONWriter.h"

namespace host {
namespace {

// The axis's values, or the one the base holds.
template <class Value>
std::vector<Value> valuesOf(const std::vector<Value>& axis, const Value& base) {
  return axis.empty() ? std::vector<Value>{base} : axis;
}

// The tints a picture of `mode` is drawn in: only an accented one has any.
std::vector<Color> tintsOf(RenderMode mode, const PlanAxes& axes, const PhoneSettings& asked) {
  // One white tint, whatever the axis holds, so that other modes are not repeated for each tint:
  // with three tints, one accented and one other mode make 3 + 1 pictures.
  if (mode != RenderMode::accented) return {kWhite};
  return valuesOf(axes.tints, asked.tint);
}

// The variants one entry is drawn in, mode and tint outermost, then device, appearance and
// text size.
std::vector<PhoneSettings> picturesOf(const PhoneSettings& asked, const PlanAxes& axes) {
  std::vector<PhoneSettings> pictures;
  for (RenderMode mode : valuesOf(axes.modes, asked.mode)) {
    // Skipping can leave the list empty, when accented is the sole mode asked for and the OS lacks
    // it; planFor then drops the ask.
    if (mode == RenderMode::accented && !hasAccentedMode(asked.os)) continue;
    for (Color tint : tintsOf(mode, axes, asked))
      for (const DeviceProfile& device : valuesOf(axes.devices, asked.device))
        for (ui::ColorScheme appearance : valuesOf(axes.appearances, asked.appearance))
          for (ui::ContentSizeCategory textSize : valuesOf(axes.textSizes, asked.textSize)) {
            PhoneSettings picture = asked;
            picture.mode = mode;
            picture.tint = tint;
            picture.device = device;
            picture.appearance = appearance;
            picture.textSize = textSize;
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

std::uint64_t stableHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : text) {
    // Without the cast a byte above 127 would be sign-extended where char is signed, and the
    // shards would differ between machines.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

bool PlanShard::holds(std::string_view key) const {
  // A count of 0 or 1 takes everything, which also keeps the modulo from dividing by zero. With a
  // count of 4, a hash of 10 falls in the slice of index 2.
  return count <= 1 || stableHash(key) % count == index;
}

std::string pictureKey(const PhoneSettings& settings) {
  // A change to what writeSettings writes changes the keys, and with them the slice a picture
  // falls in.
  foundation::JSONWriter json;
  json.beginObject();
  writeSettings(json, settings);
  json.endObject();
  return std::move(json).text();
}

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
        // A kind or family that no widget offers matches nothing here and raises no error.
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
