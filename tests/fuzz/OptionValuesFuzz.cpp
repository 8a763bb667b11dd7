// The host's settings on any text: each row of the settings table refuses it or gives a value
// that reads back from its own written form as the same value (an instant as the same
// millisecond, the precision it is written with).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/settings/DeviceProfile.h"
#include "host/settings/SettingsTable.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit_core/WidgetFamily.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using tests::require;

void now(std::string_view text) {
  auto date = foundation::Date::fromISO8601(text);
  if (!date) return;
  const std::string written = date->iso8601();
  auto again = foundation::Date::fromISO8601(written);
  require(again.has_value(), "a --now instant writes as an instant that reads back");
  const auto truncated =
      std::chrono::floor<std::chrono::milliseconds>(date->instant()).time_since_epoch();
  require(again->instant().time_since_epoch() == truncated,
          "a --now instant reads back as its millisecond");
  require(again->iso8601() == written, "writing an instant is stable");
}

void os(std::string_view text) {
  auto version = foundation::OperatingSystemVersion::parse(text);
  if (!version) return;
  auto again = foundation::OperatingSystemVersion::parse(version->text());
  require(again.has_value() && *again == *version, "an --os version reads back as itself");
}

void device(std::string_view text) {
  auto profile = host::deviceProfile(text);
  if (!profile) return;
  require(profile->name == text, "--device selects the profile of that name");
  require(profile->scale > 0 && profile->small.width > 0 && profile->small.height > 0,
          "a device profile has a size to draw at");
}

// Every row, from the settings of an accented picture, which carries its tint.
void settings(std::string_view text) {
  host::PhoneSettings base;
  base.mode = host::RenderMode::accented;
  for (const host::Setting& row : host::settingsTable()) {
    host::PhoneSettings read = base;
    try {
      row.read(read, text);
    } catch (const host::SettingError&) {
      continue;
    }
    const auto written = row.text(read);
    if (!written) continue;
    host::PhoneSettings again = base;
    row.read(again, *written);
    require(row.text(again) == written, "a setting's written value reads back as itself");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  now(text);
  os(text);
  device(text);
  settings(text);
  return 0;
}
