/*
 * Describes each member of PhoneSettings as a table row whose function pointers read, write and
 * clear it. A row is made from a pointer to member: Access finds the member's type and passes the
 * work to that type's Codec, which turns text into a checked value or throws a SettingError. Text
 * is the common form, so the JSON writers start from a row's text too. Checks that involve two
 * settings stand apart from the rows, in requireShownAsAsked.
 */
#include "host/settings/SettingsTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "host/rules/PhoneRules.h"
#include "terminal/Excerpt.h"

namespace host {
namespace {

// Seeds JSON readers take exactly: whole numbers up to 2^53 - 1.
constexpr std::uint64_t kLargestSeed = (std::uint64_t(1) << 53) - 1;

// The home-screen families, as people say them.
constexpr std::pair<std::string_view, widgetkit::WidgetFamily> kShortFamilyNames[] = {
    {"small", widgetkit::WidgetFamily::systemSmall},
    {"medium", widgetkit::WidgetFamily::systemMedium},
    {"large", widgetkit::WidgetFamily::systemLarge},
    {"extraLarge", widgetkit::WidgetFamily::systemExtraLarge},
};

// A refused value as its message echoes it: cut short, and safe for the terminal.
std::string quoted(std::string_view text) {
  return terminal::quoted(text);
}

// Why `text` is no instant, with one it could have been.
std::string instantRefusal(std::string_view text) {
  const std::string example = "2026-12-18T09:00:00Z";
  // Tries the text again with a Z added. If that parses, only the zone was missing, and the
  // message can offer the user's own text completed: "2026-12-18T09:00:00" is echoed with Z and
  // with +01:00.
  if (foundation::Date::fromISO8601(std::string(text) + "Z"))
    return quoted(text) + " has no zone: end it in Z for UTC or in an offset, as in " +
           std::string(text) + "Z or " + std::string(text) + "+01:00";
  return quoted(text) + " is no ISO-8601 instant with Z or an offset, such as " + example;
}

// How each type of member reads from text and writes to it. A choice of names refuses another
// text as its choices do, with the nearest name.
template <class T>
struct Codec;

// Serves the enums that have a name table, so a new setting of such a type needs no codec of its
// own.
template <names::NamedEnum E>
struct Codec<E> {
  static E read(std::string_view text) {
    if (auto value = names::parse<E>(text)) return *value;
    throw SettingError(cli::Choices::of<E>().refusal(text));
  }
  static std::string text(E value) { return std::string(names::name(value)); }
};

template <>
struct Codec<std::string> {
  static std::string read(std::string_view text) { return std::string(text); }
  static std::string text(const std::string& value) { return value; }
};

// Reads full and short names but writes the full one, so a family given as "small" is written back
// as systemSmall's full name.
template <>
struct Codec<widgetkit::WidgetFamily> {
  static cli::Choices choices() {
    std::vector<std::string> names, aliases;
    // Counts raw values up from 0 until one has no family, so a gap in the raw values would hide
    // the families after it from the choices.
    for (int raw = 0; auto family = widgetkit::widgetFamily(raw); ++raw)
      names.emplace_back(widgetkit::name(*family));
    for (const auto& entry : kShortFamilyNames) aliases.emplace_back(entry.first);
    return cli::Choices(std::move(names), std::move(aliases));
  }
  static widgetkit::WidgetFamily read(std::string_view text) {
    if (auto family = widgetkit::widgetFamilyNamed(text)) return *family;
    for (const auto& [shortName, family] : kShortFamilyNames)
      if (text == shortName) return family;
    throw SettingError(choices().refusal(text));
  }
  static std::string text(widgetkit::WidgetFamily family) {
    return std::string(widgetkit::name(family));
  }
};

template <>
struct Codec<foundation::OperatingSystemVersion> {
  static foundation::OperatingSystemVersion read(std::string_view text) {
    auto os = foundation::OperatingSystemVersion::parse(text);
    if (!os) throw SettingError(quoted(text) + " is no version X.Y");
    // Only the lower end is checked: 15.5 is refused, 16.0 and anything newer passes.
    if (*os < kOldestOS)
      throw SettingError(os->text() + " is older than " + kOldestOS.text() +
                         ", the oldest OS the extension runs on");
    return *os;
  }
  static std::string text(foundation::OperatingSystemVersion os) { return os.text(); }
};

template <>
struct Codec<DeviceProfile> {
  static cli::Choices choices() {
    std::vector<std::string> names;
    for (const auto& profile : deviceProfiles()) names.push_back(profile.name);
    return cli::Choices(std::move(names));
  }
  static DeviceProfile read(std::string_view text) {
    if (auto profile = deviceProfile(text)) return *profile;
    throw SettingError(choices().refusal(text));
  }
  // Writes the name alone. Reading it back gives the listed profile, so a profile altered in code
  // does not survive the round trip.
  static std::string text(const DeviceProfile& device) { return device.name; }
};

template <>
struct Codec<std::uint64_t> {
  static std::uint64_t read(std::string_view text) {
    std::uint64_t seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars stops at the first character it cannot use and still reports success: "12x" gives
    // 12, so the end is compared as well. Empty text, "-1" and numbers beyond 64 bits come back as
    // errors; the last test refuses those that fit 64 bits but exceed kLargestSeed.
    if (error != std::errc() || end != text.data() + text.size() || seed > kLargestSeed)
      throw SettingError(quoted(text) + " is no whole number from 0 to " +
                         std::to_string(kLargestSeed));
    return seed;
  }
  static std::string text(std::uint64_t seed) { return std::to_string(seed); }
};

template <>
struct Codec<foundation::Date> {
  static foundation::Date read(std::string_view text) {
    auto date = foundation::Date::fromISO8601(text);
    if (!date) throw SettingError(instantRefusal(text));
    return *date;
  }
  static std::string text(const foundation::Date& date) { return date.iso8601(); }
};

template <>
struct Codec<foundation::Locale> {
  static foundation::Locale read(std::string_view text) {
    auto locale = foundation::Locale::parse(text);
    if (!locale) throw SettingError(quoted(text) + " is no BCP 47 language tag");
    return *locale;
  }
  static std::string text(const foundation::Locale& locale) { return locale.identifier(); }
};

template <>
struct Codec<Color> {
  static Color read(std::string_view text) { return tintNamed(text); }
  static std::string text(Color color) { return tintText(color); }
};

template <>
struct Codec<bool> {
  static bool read(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw SettingError("true or false, not " + quoted(text));
  }
  static std::string text(bool value) { return value ? "true" : "false"; }
};

// Reading yields a value or throws, since no text stands for none; a row's `clear` is what empties
// the member. Writing passes none on to the caller.
template <class T>
struct Codec<std::optional<T>> {
  static T read(std::string_view text) { return Codec<T>::read(text); }
  static std::optional<std::string> text(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return Codec<T>::text(*value);
  }
};

// Takes the member's type out of a pointer to member: for &PhoneSettings::seed, T is
// std::optional<std::uint64_t>, which picks the optional codec above.
template <class Member>
struct MemberType;
template <class T>
struct MemberType<T PhoneSettings::*> {
  using type = T;
};

// The row's functions for the member `member`, through its type's codec.
template <auto member>
struct Access {
  using Type = typename MemberType<decltype(member)>::type;

  static void read(PhoneSettings& settings, std::string_view text) {
    // The codec finishes before the assignment, so a refused text leaves the settings as they
    // were.
    settings.*member = Codec<Type>::read(text);
  }
  static std::optional<std::string> text(const PhoneSettings& settings) {
    return Codec<Type>::text(settings.*member);
  }
  // Takes the value from a freshly made PhoneSettings, so defaults are kept in that struct alone:
  // clearing `seed` gives none, clearing `device` gives the default profile.
  static void clear(PhoneSettings& settings) { settings.*member = PhoneSettings{}.*member; }
};

template <auto member>
cli::Choices choicesOf() {
  using Type = typename Access<member>::Type;
  // A codec's own choices() comes first: families need their aliases, and devices are no enum.
  // Other types must be ones that cli::Choices::of takes.
  if constexpr (requires { Codec<Type>::choices(); })
    return Codec<Type>::choices();
  else
    return cli::Choices::of<Type>();
}

// A row of free text, and a row of names.
template <auto member>
constexpr Setting textRow(std::string_view name, std::string_view option,
                          std::string_view valueName, std::string_view help, SettingScope scope,
                          bool reported = true, bool number = false) {
  // The values follow the order of Setting's members, so a member added there needs its value at
  // the same place here. The bare false and nullptr are `onPage` and `choices`, which the helpers
  // below fill in.
  return {name,
          option,
          valueName,
          help,
          scope,
          reported,
          false,
          nullptr,
          &Access<member>::read,
          &Access<member>::text,
          &Access<member>::clear,
          number};
}

template <auto member>
constexpr Setting choiceRow(std::string_view name, std::string_view option,
                            std::string_view valueName, std::string_view help, SettingScope scope) {
  Setting row = textRow<member>(name, option, valueName, help, scope);
  // The choices only describe the setting; accepting or refusing a text remains the work of the
  // codec's read.
  row.choices = &choicesOf<member>;
  return row;
}

// The same row, with a control on the live page.
constexpr Setting onPage(Setting row) {
  row.onPage = true;
  return row;
}

// The tint a picture carries is the accented one's: a picture in full color has none.
std::optional<std::string> accentedTint(const PhoneSettings& settings) {
  // None here makes the JSON tint null for a picture in full color, even when the settings hold a
  // tint.
  if (settings.mode != RenderMode::accented) return std::nullopt;
  return tintText(settings.tint);
}

constexpr Setting tintRow() {
  Setting row = textRow<&PhoneSettings::tint>(
      "tint", "--tint", "#RRGGBB", "The accent color of the tinted home screen (default #FFFFFF)",
      SettingScope::command);
  // Only writing is replaced. Reading and clearing still act on the member in either mode, so a
  // tint may be set before the mode is.
  row.text = &accentedTint;
  return row;
}

// The order of the rows shows outside: JSON members and the varying parts of picture file names
// follow it, so moving a row changes both. The two trues on the seed's row are `reported` and
// `number`; the false on the last row keeps `readOnly` out of the reported JSON.
constexpr auto kSettings = std::to_array<Setting>({
    textRow<&PhoneSettings::kind>("kind", "KIND", "", "The widget's kind, e.g. TovelWidgets",
                                  SettingScope::command),
    choiceRow<&PhoneSettings::family>("family", "--family", "FAMILY", "The widget family",
                                      SettingScope::command),
    choiceRow<&PhoneSettings::request>("request", "--request", "REQUEST", "What to draw",
                                       SettingScope::command),
    onPage(textRow<&PhoneSettings::os>("os", "--os", "X.Y",
                                       "The OS version the extension sees, X.Y (default 18.0)",
                                       SettingScope::global)),
    onPage(choiceRow<&PhoneSettings::mode>(
        "mode", "--mode", "MODE", "How the home screen shows the widget", SettingScope::command)),
    onPage(choiceRow<&PhoneSettings::device>(
        "device", "--device", "NAME", "The device profile to draw for (see the devices command)",
        SettingScope::global)),
    textRow<&PhoneSettings::seed>(
        "seed", "--seed", "N",
        "Seed the extension's random source, so that it picks alike every run",
        SettingScope::global, true, true),
    textRow<&PhoneSettings::now>(
        "now", "--now", "INSTANT",
        "The instant the extension's clock shows, ISO-8601 with Z or an offset: "
        "2026-12-18T09:00:00Z, 2026-12-18T10:00:00+01:00 (default: the real clock)",
        SettingScope::global),
    onPage(textRow<&PhoneSettings::locale>(
        "locale", "--locale", "TAG",
        "The user's locale, a BCP 47 tag such as de or ar-EG (default en)", SettingScope::global)),
    onPage(choiceRow<&PhoneSettings::appearance>("appearance", "--appearance", "APPEARANCE",
                                                 "The phone's appearance", SettingScope::global)),
    onPage(choiceRow<&PhoneSettings::textSize>("textSize", "--text-size", "CATEGORY",
                                               "The phone's text size", SettingScope::global)),
    onPage(tintRow()),
    textRow<&PhoneSettings::readOnly>(
        "readOnly", "--read-only", "",
        "Show the extension the suite as it is and keep nothing it writes", SettingScope::global,
        false),
});

}  // namespace

std::span<const Setting> settingsTable() {
  return kSettings;
}

// The pointer leads into the static table, so it stays valid and must not be freed. An unknown
// name gives null.
const Setting* settingNamed(std::string_view name) {
  auto found = std::ranges::find(kSettings, name, &Setting::name);
  return found == kSettings.end() ? nullptr : &*found;
}

void writeSetting(foundation::JSONWriter& json, const PhoneSettings& settings,
                  std::string_view name) {
  // `name` must be one the table holds, since the row is used without a check for null.
  // writeSettings keeps to this by passing names taken from the rows.
  const Setting& row = *settingNamed(name);
  const std::optional<std::string> text = row.text(settings);
  // A number row is read back through the seed's codec, so `number` suits only whole numbers from
  // 0 to kLargestSeed. Within that range the cast to a signed integer keeps the value; a larger
  // seed set in code makes the read throw.
  if (!text)
    json.null();
  else if (row.number)
    json.number(std::int64_t(Codec<std::uint64_t>::read(*text)));
  else
    json.string(*text);
}

void writeSettings(foundation::JSONWriter& json, const PhoneSettings& settings) {
  for (const Setting& row : kSettings) {
    if (!row.reported) continue;
    // writeSetting writes the value alone, so the key has to come first. A setting without a value
    // keeps its key, with null.
    json.key(row.name);
    writeSetting(json, settings, row.name);
  }
}

void requireShownAsAsked(const PhoneSettings& settings) {
  // Joins two settings, which no row's read can do as it handles one text at a time, so call this
  // once both mode and OS are set. Accented on 17.0 is refused; on 18.0 it passes.
  if (settings.mode == RenderMode::accented && !hasAccentedMode(settings.os))
    throw SettingError("OS " + settings.os.text() +
                       " has no accented home screen (it exists from 18.0 on)");
}

Color tintNamed(std::string_view text) {
  unsigned value = 0;
  const char* digits = text.data() + 1;
  const char* end = text.data() + text.size();
  // The size is tested first, so front() is not called on empty text. Seven characters with a
  // leading '#' leave six digits, so the value fits in 24 bits.
  const bool shaped = text.size() == 7 && text.front() == '#';
  const auto [stop, error] = shaped ? std::from_chars(digits, end, value, 16)
                                    : std::from_chars_result{digits, std::errc::invalid_argument};
  // Parsing stops quietly at a character that is no hex digit: "#12G456" gives 0x12 without an
  // error, and only `stop` short of `end` reveals it.
  if (!shaped || error != std::errc() || stop != end)
    throw SettingError("a color #RRGGBB, not " + quoted(text));
  // "#FF8000" gives red 255/255 = 1, green 128/255, about 0.502, and blue 0.
  return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

std::string tintText(Color tint) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (double value : {tint.red, tint.green, tint.blue}) {
    // Rounds rather than cuts off, so a channel read from a byte returns to that byte even if the
    // product falls a hair below it. The clamp keeps a channel outside 0 to 1 at two digits: 1.2
    // gives 306, then 255, written "FF".
    const int byte = std::clamp(int(std::lround(value * 255)), 0, 255);
    // The high four bits come first: 128 is 8 and 0, written "80". Letters come out in upper case,
    // so "#ff8000" is written back as "#FF8000".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace host
