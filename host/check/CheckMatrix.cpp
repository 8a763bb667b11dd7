/*
 * Builds the matrix of settings the check covers and narrows it from text. Each row of axesTable
 * ties a setting's name to a list in CheckMatrix and a member of PhoneSettings. Values turn into
 * text and back through the settings table, with a temporary PhoneSettings as the go-between. When
 * narrowing, narrow splits the text, narrowAxis checks the axis and its values' presence, and
 * setAxis replaces the list.
 */
#include "host/check/CheckMatrix.h"

#include <algorithm>
#include <functional>

#include "host/rules/PhoneRules.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "platform/names/NameTable.h"

namespace host::check {
namespace {

// E{} picks the nameTable overload for the enum. The values keep the table's order, and one added
// to the table joins the full matrix by itself.
template <class E>
std::vector<E> everyValue() {
  std::vector<E> values;
  for (const auto& entry : nameTable(E{})) values.push_back(entry.value);
  return values;
}

bool sameWidgets(const DeviceProfile& a, const DeviceProfile& b) {
  return a.small == b.small && a.medium == b.medium && a.large == b.large && a.scale == b.scale &&
         a.cornerRadius == b.cornerRadius;
}

// Two phones whose widgets have the same sizes, scale and corners show the same pictures.
std::vector<DeviceProfile> distinctDevices() {
  // The first profile of each group of equals is kept, so the order of deviceProfiles() decides
  // which phone stands for the others.
  std::vector<DeviceProfile> devices;
  for (const DeviceProfile& device : deviceProfiles())
    if (std::ranges::none_of(devices, [&](const auto& kept) { return sameWidgets(kept, device); }))
      devices.push_back(device);
  return devices;
}

// English comes first; tags that do not parse and repeated locales are skipped. "de", "de" gives
// English, German and, as neither runs right to left, Arabic.
std::vector<foundation::Locale> checkedLocales(const std::vector<std::string>& localizations) {
  std::vector<foundation::Locale> locales{foundation::Locale::english()};
  for (const std::string& tag : localizations)
    if (auto locale = foundation::Locale::parse(tag);
        locale && std::ranges::find(locales, *locale) == locales.end())
      locales.push_back(*locale);
  if (std::ranges::none_of(locales, &foundation::Locale::isRightToLeft))
    locales.push_back(*foundation::Locale::parse("ar"));
  return locales;
}

// One axis of the matrix: its setting's name, its values as the setting's JSON writes them,
// and what to keep of a setting read from a value of it.
struct Axis {
  std::string_view name;
  std::function<std::vector<std::string>(const CheckMatrix&)> texts;
  std::function<void(CheckMatrix&)> clear;
  // Takes a whole PhoneSettings, of which just this axis's member is used.
  std::function<void(CheckMatrix&, const PhoneSettings&)> add;
};

// Both member pointers share Value, so a list paired with a setting of another type does not
// compile. The name is kept as a view and has to outlive the axis, as the literals in axesTable
// do.
template <class Value>
Axis axis(std::string_view name, std::vector<Value> CheckMatrix::*values,
          Value PhoneSettings::*member) {
  return {name,
          [name, values, member](const CheckMatrix& matrix) {
            std::vector<std::string> texts;
            for (const Value& value : matrix.*values) {
              PhoneSettings settings;
              settings.mode = RenderMode::accented;  // so that a tint is one's to write
              settings.*member = value;
              // A setting without text gives an empty string, which keeps the texts one for one
              // with the values.
              texts.push_back(settingNamed(name)->text(settings).value_or(""));
            }
            return texts;
          },
          [values](CheckMatrix& matrix) { (matrix.*values).clear(); },
          [values, member](CheckMatrix& matrix, const PhoneSettings& read) {
            // A value given twice is kept once, at its first place.
            if (std::ranges::find(matrix.*values, read.*member) == (matrix.*values).end())
              (matrix.*values).push_back(read.*member);
          }};
}

const std::vector<Axis>& axesTable() {
  // Built on the first call and then constant, so pointers and names taken from it stay valid. The
  // order of the rows is the one matrixAxes returns. CheckMatrix::texts has no row, so narrow
  // cannot set it.
  static const std::vector<Axis> table = {
      axis("kind", &CheckMatrix::kinds, &PhoneSettings::kind),
      axis("family", &CheckMatrix::families, &PhoneSettings::family),
      axis("request", &CheckMatrix::requests, &PhoneSettings::request),
      axis("os", &CheckMatrix::os, &PhoneSettings::os),
      axis("mode", &CheckMatrix::modes, &PhoneSettings::mode),
      axis("tint", &CheckMatrix::tints, &PhoneSettings::tint),
      axis("device", &CheckMatrix::devices, &PhoneSettings::device),
      axis("locale", &CheckMatrix::locales, &PhoneSettings::locale),
      axis("appearance", &CheckMatrix::appearances, &PhoneSettings::appearance),
      axis("textSize", &CheckMatrix::textSizes, &PhoneSettings::textSize),
  };
  return table;
}

// Null for an unknown name, which narrowAxis relies on to refuse it.
const Axis* axisNamed(std::string_view name) {
  const auto& table = axesTable();
  const auto found = std::ranges::find(table, name, &Axis::name);
  return found == table.end() ? nullptr : &*found;
}

// Empty parts are dropped: "a,,b" gives "a" and "b", so doubled or trailing separators do no harm.
// The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= text.size();) {
    // With no separator left, find returns npos and min turns it into the text's end. The next
    // start is then past the end, which stops the loop.
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void narrowAxis(CheckMatrix& matrix, std::string_view given) {
  const std::size_t equals = given.find('=');
  const std::string_view name = given.substr(0, equals);
  // Without a '=' the name is the whole text, so a bare "locale" passes the first test and is
  // refused by the second.
  if (!axisNamed(name) || equals == std::string_view::npos)
    throw UsageError("--only: \"" + std::string(given) +
                     "\" is no axis=values (kind, family, request, os, mode, tint, device, "
                     "locale, appearance or textSize)");
  std::vector<std::string> values;
  for (std::string_view value : split(given.substr(equals + 1), ',')) values.emplace_back(value);
  // Refuses "kind=" before setAxis clears the list, since an empty list of kinds would mean every
  // widget.
  if (values.empty()) throw UsageError("--only " + std::string(name) + ": no value given");
  try {
    setAxis(matrix, name, values);
  } catch (const SettingError& error) {
    throw UsageError("--only " + std::string(name) + ": " + error.what());
  }
}

}  // namespace

// Kinds, families and texts are left out; the widgets are picked through checks() instead.
PlanAxes CheckMatrix::axes() const {
  PlanAxes axes;
  axes.requests = requests;
  axes.os = os;
  axes.locales = locales;
  axes.modes = modes;
  axes.appearances = appearances;
  axes.textSizes = textSizes;
  axes.devices = devices;
  axes.tints = tints;
  return axes;
}

// Both lists must admit the widget: with only families set, a widget of any kind passes if its
// family is listed.
bool CheckMatrix::checks(const std::string& kind, widgetkit::WidgetFamily family) const {
  return (kinds.empty() || std::ranges::find(kinds, kind) != kinds.end()) &&
         (families.empty() || std::ranges::find(families, family) != families.end());
}

// Kinds and families stay empty, so all widgets are checked until narrow names some.
CheckMatrix fullMatrix(const std::vector<std::string>& localizations) {
  CheckMatrix matrix;
  matrix.requests = everyValue<EntryRequest>();
  matrix.os.assign(kDrawnOSVersions.begin(), kDrawnOSVersions.end());
  matrix.modes = everyValue<RenderMode>();
  matrix.tints = {kLightTint, kDarkTint};
  matrix.devices = distinctDevices();
  matrix.appearances = everyValue<ui::ColorScheme>();
  matrix.textSizes = everyValue<ui::ContentSizeCategory>();
  matrix.locales = checkedLocales(localizations);
  return matrix;
}

std::vector<std::string_view> matrixAxes() {
  std::vector<std::string_view> names;
  for (const Axis& axis : axesTable()) names.push_back(axis.name);
  return names;
}

// The name must be one of matrixAxes(), as the pointer looked up is used untested.
std::vector<std::string> axisValues(const CheckMatrix& matrix, std::string_view name) {
  return axisNamed(name)->texts(matrix);
}

// The name must be that of an axis; narrowAxis tests it beforehand. Clearing comes first, so if a
// value cannot be read, the axis is left with just the values before it.
void setAxis(CheckMatrix& matrix, std::string_view name, const std::vector<std::string>& values) {
  const Axis& axis = *axisNamed(name);
  axis.clear(matrix);
  for (const std::string& value : values) {
    // Fresh settings for each value, so nothing read for one carries over to the next.
    PhoneSettings read;
    settingNamed(name)->read(read, value);
    axis.add(matrix, read);
  }
}

// Axes are set from left to right, and a repeated one replaces its earlier values: "locale=ar
// locale=de" leaves German alone. If one throws, those before it stay narrowed.
void narrow(CheckMatrix& matrix, std::string_view only) {
  for (std::string_view given : split(only, ' ')) narrowAxis(matrix, given);
}

}  // namespace host::check
