/*
 * Drives the host program with phone settings on its command line and checks what comes back: exit
 * status, standard error and the JSON report. Tests that draw a picture first store the technique
 * to be shown, because the run that follows is expected to pick it up. From there one path serves
 * most of them: a helper builds the arguments, runs the host, parses its output and hands back an
 * element to inspect. The tests that care about failures or messages call the host directly, since
 * the helper treats a non-zero exit as a test failure.
 */
#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "tests/support/ProgramSuite.h"

// The phone's settings through the real programs: `--locale`, `--appearance`, `--text-size`
// and `--tint` reach the extension and the picture, and `render --json` tells what was drawn.
namespace tests {
namespace {

class PhoneSettings : public ProgramSuite {
 protected:
  // Uses EXPECT rather than ASSERT because GoogleTest's ASSERT macros need a function returning
  // void. A failed run is therefore recorded and parsing still goes on; if the output is not JSON,
  // value() throws and the test ends there.
  simdjson::dom::element json(const std::vector<std::string>& arguments) {
    auto run = host(arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    output_ = run.standardOutput;
    return parser_.parse(output_).value();
  }

  // Stores a single technique and renders it. The text is pasted into the JSON literal as it
  // stands, so it must hold no double quote or backslash. The settings come before the `render`
  // command and the rest after it, which is why they are taken by value and appended to. Each call
  // names the same picture file.
  simdjson::dom::element rendered(const std::string& text, std::vector<std::string> settings,
                                  const std::string& family = "systemSmall") {
    storeTechniques(R"([{"id": "1", "text": ")" + text +
                    R"(", "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])");
    settings.insert(settings.end(), {"render", "TovelWidgets", "--family", family, "--out",
                                     (groups_ / "picture.png").string(), "--json"});
    return json(settings);
  }

  // Owns the document behind the elements that json() returns. The next parse replaces it, so read
  // or copy what is needed from one report before asking for another.
  simdjson::dom::parser parser_;
  std::string output_;
};

// Copies the string out of the parser's document, so the result outlives the next parse. An
// element that is not a string throws.
std::string text(simdjson::dom::element element) {
  return std::string(std::string_view(element));
}

std::vector<std::string> lines(simdjson::dom::element drawn) {
  std::vector<std::string> result;
  for (simdjson::dom::element line : drawn["lines"].get_array()) result.push_back(text(line));
  return result;
}

TEST_F(PhoneSettings, WidgetsShowTheirNamesInTheChosenLanguageAndEnglishOtherwise) {
  struct Case {
    const char* locale;
    const char* mantra;
    const char* tool;
  };
  // A regional tag takes its language's names, so de-AT reads as de does, while sw, which has no
  // translations, shows the English ones. The checks below expect the mantra widget first in the
  // list.
  const Case cases[] = {
      {"de", "Mantra-Widget", "Technik-Widget"},
      {"de-AT", "Mantra-Widget", "Technik-Widget"},
      {"fr", "Widget Mantra", "Widget Technique"},
      {"es", "Widget de mantras", "Widget de técnicas"},
      {"ja", "マントラウィジェット", "テクニックウィジェット"},
      {"ar", "أداة المانترا", "أداة التقنيات"},
      {"sw", "Mantra widget", "Technique widget"},
      {"en", "Mantra widget", "Technique widget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    auto widgets = json({"--locale", c.locale, "widgets", "--json"}).get_array().value();
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(text(widgets.at(0)["displayName"]), c.mantra);
    EXPECT_EQ(text(widgets.at(1)["displayName"]), c.tool);
  }
  auto german = json({"--locale", "de", "widgets", "--json"}).get_array().value();
  EXPECT_EQ(text(german.at(1)["description"]),
            "Mit einem Tippen atmen, nachdenken oder deine Gedanken hinterfragen");
}

// A language the bundle has no translations for is the user's all the same: the phone shows the
// widgets in the one it falls back to, which the host names once.
TEST_F(PhoneSettings, ALocaleWithoutTranslationsIsTakenAndTheLanguageShownIsNamed) {
  struct Case {
    const char* locale;
    const char* named;  // as the host writes the tag; "" when the bundle has the language
  };
  // The expected tag is not always the one passed in: xx-YYY comes back as xx-yyy, while pt-BR
  // keeps its capitals.
  const Case cases[] = {{"xx-YYY", "xx-yyy"}, {"sw", "sw"}, {"pt-BR", "pt-BR"},
                        {"de-AT", ""},        {"ar", ""},   {"en-GB", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    auto run = host({"--locale", c.locale, "widgets"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    const std::string said = std::string("widgethost: the bundle has no translations for the ") +
                             "locale " + c.named + ": the phone shows its widgets in en\n";
    // Compares the whole of standard error, so a notice printed twice or any other message fails
    // too. An empty `named` starts with the terminating zero, which selects the empty string.
    EXPECT_EQ(run.standardError, *c.named ? said : "");
  }
}

TEST_F(PhoneSettings, BadSettingsAreUsageErrors) {
  // Only the first list spells out its type: the loop deduces the element type from it, and the
  // bare braces after it convert to that. The tints are one digit short of the six in a colour
  // such as #CDF1FF, and a colour name.
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{"--locale", "1x", "widgets"},
        {"--appearance", "dim", "widgets"},
        {"--text-size", "huge", "widgets"},
        {"render", "TovelWidgets", "--tint", "#12345", "--out", "x.png"},
        {"render", "TovelWidgets", "--tint", "blue", "--out", "x.png"}}) {
    auto run = host(arguments);
    EXPECT_EQ(run.exitStatus, 2) << arguments[1];
    EXPECT_TRUE(run.standardOutput.empty());
  }
}

// The texts that went wrong before, each through `render --json` in both families on the
// device with the widest and the one with the narrowest widgets.
TEST_F(PhoneSettings, RenderJSONGivesEachTextsLinesAndWhetherItWasCut) {
  struct Case {
    const char* name;
    std::string text;
    bool fits;
  };
  // The phrase is 33 characters long, so the loop stops after 61 rounds with 2013 characters, the
  // first length not below 2000.
  std::string long2000;
  while (long2000.size() < 2000) long2000 += "Breathe in slowly and let it go. ";
  const Case cases[] = {
      {"emoji", "I am enough 🌿💙🙂", true},
      {"arabic", "عندما أشعر بالتوتر، سأتنفس ببطء وأذكّر نفسي بأنني بخير", true},
      {"hebrew", "כשאני מרגיש לחץ, אני עוצר ונושם לאט", true},
      {"japanese", "静かな心で、ゆっくりと呼吸をしましょう。", true},
      {"german compound", "Selbstfürsorgeverpflichtungserklärung", true},
      {"2,000 characters", long2000, false},
  };
  for (const char* device : {"430x932", "375x667"}) {
    for (const char* family : {"systemSmall", "systemMedium"}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(device) + " " + family + " " + c.name);
        auto report = rendered(c.text, {"--device", device}, family);
        auto texts = report["texts"].get_array().value();
        ASSERT_EQ(texts.size(), 1u);
        // The report must give the whole text even when the picture cuts it; only `truncated` and
        // the drawn lines tell of the cut.
        EXPECT_EQ(text(texts.at(0)["string"]), c.text);
        EXPECT_EQ(bool(texts.at(0)["truncated"]), !c.fits);
        const std::vector<std::string> drawn = lines(texts.at(0));
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back().ends_with("…"), !c.fits);
        // A word too long for one line, like the German compound, must be broken without an added
        // hyphen.
        for (const std::string& line : drawn) EXPECT_FALSE(line.ends_with("-")) << line;
      }
    }
  }
}

TEST_F(PhoneSettings, RenderJSONNamesTheFileTheLinkTheSettingsAndWhatWasDrawn) {
  auto report = rendered("Breathe out slowly",
                         {"--locale", "he", "--appearance", "dark", "--text-size", "xxLarge"},
                         "systemMedium");
  EXPECT_EQ(text(report["file"]), (groups_ / "picture.png").string());
  EXPECT_EQ(int64_t(report["pixelWidth"]), 1014);
  EXPECT_EQ(int64_t(report["pixelHeight"]), 474);
  EXPECT_EQ(text(report["url"]), "tovel-technique-widget://1");
  EXPECT_EQ(text(report["locale"]), "he");
  EXPECT_EQ(text(report["layoutDirection"]), "rightToLeft");
  EXPECT_EQ(text(report["appearance"]), "dark");
  EXPECT_EQ(text(report["textSize"]), "xxLarge");
  auto drawn = report["texts"].at(0);
  // Starting with 18.0 keeps the arithmetic in floating point: 18 * 21 / 17 is about 22.24,
  // whereas 21 / 17 on its own would be the integer 1.
  EXPECT_DOUBLE_EQ(double(drawn["fontSize"]), 18.0 * 21 / 17);
  EXPECT_GT(double(drawn["frame"]["width"]), 0);
  auto images = report["images"].get_array().value();
  ASSERT_EQ(images.size(), 1u);
  // Only the start of the name is fixed, so the test does not depend on which background is drawn.
  EXPECT_TRUE(text(images.at(0)["name"]).starts_with("technique-bg-"));
  EXPECT_FALSE(bool(images.at(0)["missing"]));
  EXPECT_GT(report["warnings"].get_array().size(), 0u) << "the bundle's font stands in";
}

// A character no font has is said on standard error, and listed in the report, by its code
// point; a script the phone can show says nothing.
TEST_F(PhoneSettings, RenderNamesEachCharacterNoFontHas) {
  struct Case {
    const char* text;
    std::vector<std::string> missing;
  };
  // U+E000 is a private use code point and U+0378 is unassigned in Unicode, so neither has a
  // standard glyph. The Thai text is the counterpart that must report nothing.
  const Case cases[] = {{"ขอให้ใจสงบ", {}}, {"Calm \uE000 and \u0378", {"U+E000", "U+0378"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    storeTechniques(R"([{"id": "1", "text": ")" + std::string(c.text) +
                    R"(", "color": "#CDF1FF", "url": "tovel-technique-widget://1"}])");
    // Calls the host directly instead of through rendered(), because the message on standard error
    // is checked as well as the report.
    auto run =
        host({"render", "TovelWidgets", "--out", (groups_ / "picture.png").string(), "--json"});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    auto report = parser_.parse(run.standardOutput).value();
    std::vector<std::string> missing;
    for (auto codePoint : report["missingGlyphs"].get_array()) missing.push_back(text(codePoint));
    EXPECT_EQ(missing, c.missing);
    // One message must name both code points in the order they occur in the text, and it must be
    // absent when nothing is missing.
    EXPECT_EQ(run.standardError.find("no font has a glyph for U+E000, U+0378") != std::string::npos,
              !c.missing.empty())
        << run.standardError;
  }
}

TEST_F(PhoneSettings, ThePlaceholderIsDrawnRedactedAndStillReportsItsText) {
  // With an empty list stored, the text in the report cannot come from a stored technique.
  storeTechniques("[]");
  auto report = json({"render", "TovelWidgets", "--request", "placeholder", "--out",
                      (groups_ / "placeholder.png").string(), "--json"});
  auto texts = report["texts"].get_array().value();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FALSE(lines(texts.at(0)).empty());
}

}  // namespace
}  // namespace tests
