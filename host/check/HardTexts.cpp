/*
 * Supplies the check's built-in texts, each encoded as the JSON of a list holding one technique.
 * builtInTexts takes the id, color and URL from the preview sample and swaps in one hard text at a
 * time, so the techniques differ in their text alone.
 */
#include "host/check/HardTexts.h"

#include <string>
#include "platform/foundation/JSONEncoder.h"
#include "technique/WidgetTechnique.h"

namespace host::check {
namespace {

// Longer than any widget shows of a technique, whatever the text size: past a few thousand
// characters the rest could only be cut off.
constexpr std::size_t kLongestTextBytes = 70'000;

// Appends whole sentences while they fit, so the text never ends inside one: at 85 bytes each, 823
// sentences make 69,955 bytes, and one more would pass 70,000.
std::string longestText() {
  const std::string sentence =
      "When the day feels heavy, I stop, put both feet on the floor and breathe out slowly. ";
  std::string text;
  while (text.size() + sentence.size() <= kLongestTextBytes) text += sentence;
  return text;
}

// `name` lacks the "built-in " prefix, which builtInTexts adds for reports.
struct HardText {
  const char* name;
  std::string text;
};

std::vector<HardText> hardTexts() {
  return {
      {"longest", longestText()},
      {"emoji",
       "Breathe ❤️ ☀️ ✔️ 1️⃣ 👩‍👩‍👧 🏳️‍🌈 👍🏽 "
       "🧘🏾‍♀️ "
       "😮‍💨"},
      {"Arabic", "عندما أشعر بالتوتر، أتوقف وأتنفس ببطء وأذكّر نفسي بأن هذا الشعور سيمر."},
      {"Hebrew", "כשאני מרגיש לחץ, אני עוצר, נושם לאט ומזכיר לעצמי שהתחושה תחלוף."},
      {"Thai", "เมื่อรู้สึกเครียด ฉันจะหยุด หายใจเข้าลึก ๆ และบอกตัวเองว่าความรู้สึกนี้จะผ่านไป"},
      {"CJK",
       "不安を感じたら、ゆっくり息を吐く。焦虑时，我慢慢地呼吸。불안할 때 천천히 숨을 쉰다."},
      {"long word",
       "Donaudampfschifffahrtselektrizitätenhauptbetriebswerkbauunterbeamtengesellschaft"},
      {"mixed directions", "I tell myself: أنا بخير (I am fine), שלום, 3 times."},
  };
}

}  // namespace

std::vector<CheckText> builtInTexts() {
  const tovel::WidgetTechnique& sample = tovel::WidgetTechnique::previewData;
  std::vector<CheckText> texts;
  for (const HardText& hard : hardTexts()) {
    const tovel::WidgetTechnique technique{sample.id, hard.text, sample.color, sample.url};
    // The encoder's result is a temporary, so its view is copied into a string within the same
    // expression.
    texts.push_back({std::string("built-in ") + hard.name,
                     std::string(foundation::JSONEncoder()
                                     .encode(std::vector<tovel::WidgetTechnique>{technique})
                                     .view())});
  }
  return texts;
}

}  // namespace host::check
