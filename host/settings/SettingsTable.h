#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/Choices.h"
#include "host/settings/PhoneSettings.h"
#include "platform/foundation/JSONWriter.h"

namespace host {

// Why a text is no value of a setting, without the setting's name: each reader of settings (the
// command line, the live page, the manifest) names the setting its own way.
class SettingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the command line takes a setting: before the command, for every command, or after the
// commands that name it.
enum class SettingScope { global, command };

// One member of PhoneSettings, described once: its name, how it reads and writes, its help.
// Everything that names, reads or writes settings goes through the table, so a new setting is
// a row here and the code that reads it.
struct Setting {
  std::string_view name;       // in JSON, the manifest and the live page's query: "textSize"
  std::string_view option;     // on the command line: "--text-size"; "KIND" for a positional
  std::string_view valueName;  // "CATEGORY"; empty for a flag
  std::string_view help;
  SettingScope scope;
  // Whether every picture's JSON settings and the screenshot manifest carry it.
  bool reported;
  // Whether the live page has a control for it and takes it in its query.
  bool onPage;
  // The names it takes, when it takes names: its help lists them and a text beside them is
  // refused with the nearest one. Null for a setting read from free text.
  cli::Choices (*choices)();
  // Reads `text` into `settings`; a SettingError says why it cannot.
  void (*read)(PhoneSettings& settings, std::string_view text);
  // The value as `read` takes it; none when the settings hold none (no seed, the real clock, the
  // tint of a picture that is not accented).
  std::optional<std::string> (*text)(const PhoneSettings& settings);
  // Sets what `text`'s none stands for.
  void (*clear)(PhoneSettings& settings);
  // Whether JSON carries the value as a number rather than as a text.
  bool number;
};

std::span<const Setting> settingsTable();
// The row of `name` (Setting::name); none for a name the table does not hold.
const Setting* settingNamed(std::string_view name);

// Every reported setting as a member of the object `json` is writing, in the table's order.
void writeSettings(foundation::JSONWriter& json, const PhoneSettings& settings);
// The setting `name` of `settings` as JSON writes it: its text, or null.
void writeSetting(foundation::JSONWriter& json, const PhoneSettings& settings,
                  std::string_view name);

// A SettingError when the settings ask for what the phone does not have: accented mode on an
// OS before 18.0. Its reason reads after "mode accented: ".
void requireShownAsAsked(const PhoneSettings& settings);

// "#RRGGBB" as a color, and back; a SettingError for anything else.
Color tintNamed(std::string_view text);
std::string tintText(Color tint);

}  // namespace host
