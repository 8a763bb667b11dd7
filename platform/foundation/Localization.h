#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Locale.h"

namespace foundation {

// One text of a bundle's translation tables: the text shown for `key` in `language` (a
// language code, or a whole tag where a region reads differently).
struct Translation {
  std::string_view language;
  std::string_view key;
  std::string_view text;
};

// The process's own bundle. Its translation tables are compiled in and handed over once at
// start-up, before anything is looked up.
namespace mainBundle {
void setTranslations(std::span<const Translation> translations);

// The language the keys are written in, which shows where no translation does.
inline constexpr std::string_view kDevelopmentLanguage = "en";

// The text for `key` in `locale`: its whole tag first, then its language; the key itself when
// neither has a translation, as the keys are the development language's texts.
std::string localizedString(std::string_view key, const Locale& locale);
// The language the bundle's texts show in for `locale`, as localizedString looks them up: its
// whole tag or its language when the tables have texts in it, else the development language.
std::string language(const Locale& locale);
}  // namespace mainBundle

}  // namespace foundation
