/*
 * Supplies the widgets' names and descriptions in six languages from one constant table. main
 * hands the span from translations() to the main bundle before it starts the widgets' own main, so
 * the texts are in place before any widget code runs there. The table is fixed at compile time and
 * holds no state that changes.
 */
#include "extension/Translations.h"

namespace tovel {
namespace {

constexpr const char* kMantraName = "Mantra widget";
constexpr const char* kMantraDescription =
    "Personalised affirmations and insights to support your goals";
constexpr const char* kToolName = "Technique widget";
constexpr const char* kToolDescription = "One-tap to breathe, reflect, or challenge your thoughts";

// Each row gives a language, the English text and its translation. The six languages carry the
// same four rows, 24 in all, so a new text needs six more. Rows share the constants above:
// rewording one changes its key in every language at once.
constexpr foundation::Translation kTranslations[] = {
    {"de", kMantraName, "Mantra-Widget"},
    {"de", kMantraDescription,
     "Persönliche Affirmationen und Impulse, die dich bei deinen Zielen unterstützen"},
    {"de", kToolName, "Technik-Widget"},
    {"de", kToolDescription, "Mit einem Tippen atmen, nachdenken oder deine Gedanken hinterfragen"},

    {"fr", kMantraName, "Widget Mantra"},
    {"fr", kMantraDescription,
     "Des affirmations et des pistes personnalisées pour soutenir vos objectifs"},
    {"fr", kToolName, "Widget Technique"},
    {"fr", kToolDescription,
     "Un geste pour respirer, réfléchir ou remettre en question vos pensées"},

    {"es", kMantraName, "Widget de mantras"},
    {"es", kMantraDescription,
     "Afirmaciones y reflexiones personalizadas para apoyar tus objetivos"},
    {"es", kToolName, "Widget de técnicas"},
    {"es", kToolDescription, "Un toque para respirar, reflexionar o cuestionar tus pensamientos"},

    {"ja", kMantraName, "マントラウィジェット"},
    {"ja", kMantraDescription, "目標を後押しする、あなただけのアファメーションと気づき"},
    {"ja", kToolName, "テクニックウィジェット"},
    {"ja", kToolDescription, "ワンタップで、呼吸する・振り返る・考えを見つめ直す"},

    {"ar", kMantraName, "أداة المانترا"},
    {"ar", kMantraDescription, "توكيدات ورؤى مخصصة لدعم أهدافك"},
    {"ar", kToolName, "أداة التقنيات"},
    {"ar", kToolDescription, "بلمسة واحدة: تنفّس أو تأمّل أو راجع أفكارك"},

    {"he", kMantraName, "ווידג׳ט מנטרה"},
    {"he", kMantraDescription, "אישורים ותובנות מותאמים אישית לתמיכה ביעדים שלך"},
    {"he", kToolName, "ווידג׳ט טכניקות"},
    {"he", kToolDescription, "בנגיעה אחת: לנשום, להתבונן או לאתגר את המחשבות שלך"},
};

}  // namespace

// The span points into the constant array, which lives as long as the program, so a caller may
// keep it.
std::span<const foundation::Translation> translations() {
  return kTranslations;
}

}  // namespace tovel
