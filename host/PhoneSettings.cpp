/*
 * Turns command line option texts into typed settings, raising a UsageError that names the option
 * at fault. Colors go both ways: tintText writes the #RRGGBB form tintNamed reads, in upper case.
 */
#include "host/PhoneSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/HostError.h"

namespace host {

// The options are assigned one by one, so an error in a later text leaves the earlier ones already
// set. An empty locale keeps the one options holds.
void applyPhoneSettings(GlobalOptions& options, const std::string& locale,
                        const std::string& appearance, const std::string& textSize) {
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

Color tintNamed(const std::string& text) {
  unsigned value = 0;
  const char* digits = text.data() + 1;
  const char* end = text.data() + text.size();
  const bool shaped = text.size() == 7 && text.front() == '#';
  // Comparing stop with end refuses "#12345G", where parsing ends after five digits without an
  // error.
  const auto [stop, error] = shaped ? std::from_chars(digits, end, value, 16)
                                    : std::from_chars_result{digits, std::errc::invalid_argument};
  if (!shaped || error != std::errc() || stop != end)
    throw UsageError("--tint: a color #RRGGBB, not \"" + text + "\"");
  return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

std::string tintText(Color tint) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (double value : {tint.red, tint.green, tint.blue}) {
    // Rounds to the nearest byte: 0.5 gives 127.5, so 128, written "80". The clamp keeps both
    // kDigits indexes within 0 to 15.
    const int byte = std::clamp(int(std::lround(value * 255)), 0, 255);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace host
