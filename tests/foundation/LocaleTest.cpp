/*
 * Checks how language tags are parsed and normalised, and how texts are looked up for them. The
 * translation table belongs to the main bundle and not to a locale, so the lookup test installs
 * its own table first and empties it at the end; tests that run later would otherwise see its
 * rows.
 */
#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Localization.h"

namespace foundation {
namespace {

TEST(Locale, ReadsWellFormedTagsInTheirUsualCaseAndKnowsTheirDirection) {
  struct Case {
    const char* tag;
    const char* identifier;
    bool rightToLeft;
  };
  // Case and separator are normalised by the subtag's role: language lower, script capitalised,
  // region upper. A script outweighs the language's usual direction, so az-Arab reads right to
  // left.
  const Case cases[] = {
      {"de", "de", false},
      {"DE-ch", "de-CH", false},
      {"pt_BR", "pt-BR", false},
      {"zh-hant-tw", "zh-Hant-TW", false},
      {"ar", "ar", true},
      {"he-IL", "he-IL", true},
      {"fa", "fa", true},
      {"ur-PK", "ur-PK", true},
      {"az-Arab", "az-Arab", true},
      {"pa-Arab-PK", "pa-Arab-PK", true},
      {"ku-Latn", "ku-Latn", false},
      {"ja", "ja", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const auto locale = Locale::parse(c.tag);
    ASSERT_TRUE(locale);
    EXPECT_EQ(locale->identifier(), c.identifier);
    EXPECT_EQ(locale->isRightToLeft(), c.rightToLeft);
  }
}

TEST(Locale, RefusesWhatIsNoTag) {
  // The newline row shows that the whole text must match, and the last row that letters outside
  // ASCII are refused.
  for (const char* tag :
       {"", "d", "1de", "de-", "-de", "de--CH", "de CH", "de-toolongsubtag", "de-CH\n", "ü"})
    EXPECT_FALSE(Locale::parse(tag)) << tag;
}

TEST(Localization, LooksUpTheWholeTagThenTheLanguageThenShowsTheKey) {
  // Static storage keeps the rows alive for the whole test, whether or not the bundle copies them.
  static constexpr Translation kTable[] = {
      {"pt", "Hello", "Olá"},
      {"pt-BR", "Bye", "Tchau"},
      {"pt", "Bye", "Adeus"},
  };
  mainBundle::setTranslations(kTable);
  struct Case {
    const char* tag;
    const char* key;
    const char* text;
  };
  // pt-BR finds its own "Bye" but has no "Hello", so that one comes from pt. With no row for tag
  // or language, the key itself is the text.
  const Case cases[] = {
      {"pt-BR", "Bye", "Tchau"},    {"pt-PT", "Bye", "Adeus"}, {"pt-BR", "Hello", "Olá"},
      {"pt", "Unknown", "Unknown"}, {"fr", "Hello", "Hello"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mainBundle::localizedString(c.key, *Locale::parse(c.tag)), c.text) << c.tag;
  // The language the texts are in, as the host names it when the phone falls back.
  const std::pair<const char*, const char*> languages[] = {
      {"pt-BR", "pt-BR"}, {"pt-PT", "pt"}, {"pt", "pt"}, {"fr", "en"}, {"xx-YYY", "en"}};
  // A tag whose language has no rows gives en, the language of the keys, as fr and xx-YYY show.
  for (const auto& [tag, language] : languages)
    EXPECT_EQ(mainBundle::language(*Locale::parse(tag)), language) << tag;
  // Each language the tables hold once, in the order they first appear.
  EXPECT_EQ(mainBundle::localizations(), (std::vector<std::string>{"pt", "pt-BR"}));
  mainBundle::setTranslations({});
  EXPECT_TRUE(mainBundle::localizations().empty());
}

}  // namespace
}  // namespace foundation
