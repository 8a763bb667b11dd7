/*
 * Turns three command-line texts into typed settings, in the order locale, appearance, text size.
 * Each is stored as soon as it parses, so a bad text size throws with the other two already in the
 * options.
 */
#include "host/commands/PhoneSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/support/HostError.h"

namespace host {

void applyPhoneSettings(GlobalOptions& options, const std::string& locale,
                        const std::string& appearance, const std::string& textSize) {
  // An empty tag leaves the locale in the options as it was.
  if (!locale.empty()) {
    auto parsed = foundation::Locale::parse(locale);
    if (!parsed) throw UsageError("--locale: \"" + locale + "\" is no BCP 47 language tag");
    options.locale = *parsed;
  }
  auto scheme = names::parse<ui::ColorScheme>(appearance);
  if (!scheme) throw UsageError("--appearance: light or dark, not \"" + appearance + "\"");
  options.appearance = *scheme;
  auto category = names::parse<ui::ContentSizeCategory>(textSize);
  if (!category)
    throw UsageError(
        "--text-size: xSmall, small, medium, large, xLarge, xxLarge, xxxLarge or "
        "accessibility1 to accessibility5, not \"" +
        textSize + "\"");
  options.textSize = *category;
}

}  // namespace host
