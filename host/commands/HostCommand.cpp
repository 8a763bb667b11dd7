/*
 * Declares command-line options from rows of the settings table and reads their values back into
 * PhoneSettings. The maps are keyed by row name: texts_ and flags_ hold values, options_ the
 * declared options. Declaring comes first, and applyTo() and given() are for use after parsing.
 */
#include "host/commands/HostCommand.h"

#include <algorithm>

#include "host/extension/PreviewBuild.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"

namespace host {

Invocation HostContext::previewBuild() const {
  Invocation preview = invocation;
  if (!extensionNamed)
    preview.host.extensionDirectory = previewBundleBeside(invocation.host.extensionDirectory);
  return preview;
}

void SettingOptions::declareRow(cli::Options& options, std::string_view name) {
  const Setting& row = *settingNamed(name);
  const std::string key(row.name), option(row.option), help(row.help);
  if (!row.option.starts_with("-")) {
    // The option is bound to the map's own element; std::map does not move elements when later
    // rows are added.
    options_.emplace(key, options.positional(option, texts_[key], help));
  } else if (row.valueName.empty()) {
    options_.emplace(key, options.flag(option, flags_[key], help));
  } else if (row.choices) {
    // Starts from the default setting's text, which applyTo() then reads like a given value;
    // given() asks the option itself.
    texts_[key] = row.text(PhoneSettings{}).value_or("");
    options_.emplace(
        key, options.choice(option, texts_[key], row.choices(), std::string(row.valueName), help));
  } else {
    options_.emplace(key, options.text(option, texts_[key], help));
    options_.at(key).typeName(std::string(row.valueName));
  }
}

// Names that match no row are passed over.
void SettingOptions::declare(cli::Options& options, std::initializer_list<std::string_view> names) {
  for (const Setting& row : settingsTable())
    if (std::ranges::find(names, row.name) != names.end()) declareRow(options, row.name);
}

void SettingOptions::declareGlobal(cli::Options& options) {
  for (const Setting& row : settingsTable())
    if (row.scope == SettingScope::global) declareRow(options, row.name);
}

// The row must have been declared already, as the lookup is not checked.
cli::Option& SettingOptions::option(std::string_view name) {
  return options_.find(name)->second;
}

void SettingOptions::applyTo(PhoneSettings& settings) const {
  for (const Setting& row : settingsTable()) {
    std::string text;
    if (auto flag = flags_.find(row.name); flag != flags_.end() && flag->second) text = "true";
    if (auto given = texts_.find(row.name); given != texts_.end()) text = given->second;
    // Empty text counts as not given and leaves the setting alone.
    if (text.empty()) continue;
    try {
      row.read(settings, text);
    } catch (const SettingError& error) {
      throw UsageError(std::string(row.option) + ": " + error.what());
    }
  }
}

std::vector<std::string> SettingOptions::given() const {
  std::vector<std::string> names;
  for (const Setting& row : settingsTable())
    if (const auto option = options_.find(row.name);
        option != options_.end() && option->second.given())
      names.emplace_back(row.name);
  return names;
}

void OutputOptions::declare(cli::Options& options, bool withTree) {
  // The local option hides the member of the same name, hence `this->json`.
  auto json = options.flag("--json", this->json, "Print JSON for other programs");
  if (withTree) options.flag("--tree", tree, "Print each view as an indented tree").excludes(json);
}

OutputForm OutputOptions::form() const {
  return json ? OutputForm::json : tree ? OutputForm::tree : OutputForm::text;
}

}  // namespace host
