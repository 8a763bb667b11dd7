/*
 * Lists the device profiles in two forms, built from the same profiles and the same families in
 * the same order. listDevices picks the form and prints it; the text form rounds its numbers
 * through `number`, while JSON hands the values to the writer as they are.
 */
#include "host/commands/Devices.h"

#include <cstdio>
#include <optional>

#include "host/output/StandardOutput.h"
#include "host/settings/DeviceProfile.h"
#include "platform/foundation/JSONWriter.h"

namespace host {
namespace {

using widgetkit::WidgetFamily;

// Also the order of the sizes in both forms. A family not named here is not listed, even if a
// profile has a size for it.
constexpr WidgetFamily kHomeScreenFamilies[] = {
    WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge};

// %g drops trailing zeros and keeps six significant digits: 3.0 becomes "3", 2.5 stays "2.5" and
// 1234567 would become "1.23457e+06". Its longest result fits well within 32 characters.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string sizeText(Size size) {
  return number(size.width) + "x" + number(size.height);
}

// Writes a whole object as one value, so the caller must have written its key first.
void writeSize(foundation::JSONWriter& json, Size size) {
  json.beginObject();
  json.key("width");
  json.number(size.width);
  json.key("height");
  json.number(size.height);
  json.endObject();
}

// Compares the whole profile, not just its name.
bool isDefault(const DeviceProfile& profile) {
  return profile == defaultDeviceProfile();
}

}  // namespace

std::string devicesText() {
  std::string text;
  // One line per profile, its parts two spaces apart: a size of 158 by 158 at scale 3 gives "scale
  // 3" and then the family's name with "158x158".
  for (const DeviceProfile& profile : deviceProfiles()) {
    text += profile.name + "  scale " + number(profile.scale);
    for (WidgetFamily family : kHomeScreenFamilies)
      if (auto size = profile.widgetSize(family))
        text += "  " + std::string(widgetkit::name(family)) + " " + sizeText(*size);
    text += "  corner radius " + number(profile.cornerRadius);
    if (isDefault(profile)) text += "  (default)";
    text += '\n';
  }
  return text;
}

std::string devicesJSON() {
  foundation::JSONWriter json;
  json.beginArray();
  for (const DeviceProfile& profile : deviceProfiles()) {
    json.beginObject();
    json.key("name");
    json.string(profile.name);
    json.key("screen");
    writeSize(json, profile.screen);
    json.key("scale");
    json.number(profile.scale);
    json.key("families");
    json.beginObject();
    for (WidgetFamily family : kHomeScreenFamilies) {
      // A family the profile has no size for is left out, not written as null.
      if (auto size = profile.widgetSize(family)) {
        json.key(widgetkit::name(family));
        writeSize(json, *size);
      }
    }
    json.endObject();
    json.key("cornerRadius");
    json.number(profile.cornerRadius);
    json.key("default");
    json.boolean(isDefault(profile));
    json.endObject();
  }
  json.endArray();
  // Moves the text out of the writer, which must not be used after this.
  return std::move(json).text() + "\n";
}

void listDevices(const Invocation& invocation) {
  printOut(invocation.json() ? devicesJSON() : devicesText());
}

}  // namespace host
