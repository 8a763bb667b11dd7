/*
 * Writes one app group suite per text, each under a numbered folder of a fresh temporary root, and
 * removes the root on destruction. The folder's number is the text's index, which is how groupsOf
 * finds it.
 */
#include "host/check/TextSuites.h"

#include <cstdlib>
#include <string>

#include "host/output/SuiteNotice.h"
#include "host/support/HostError.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsError.h"
#include "technique/WidgetTechnique.h"

namespace host::check {

namespace fs = std::filesystem;

TextSuites::TextSuites(const std::vector<CheckText>& texts) {
  std::string pattern = (fs::temp_directory_path() / "widgethost-check-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so root_ can be taken from it only afterwards.
  if (!::mkdtemp(pattern.data())) throw HostError("cannot make a temporary folder for the texts");
  root_ = pattern;
  try {
    for (std::size_t index = 0; index < texts.size(); ++index) {
      const fs::path& groups = groups_.emplace_back(root_ / std::to_string(index));
      auto suite = foundation::UserDefaults::openOrThrow(appGroupIdentifier(), groups,
                                                         foundation::UserDefaults::Use::writing);
      suite.setData(foundation::Data(texts[index].techniques), tovel::kTechniqueDataKey);
    }
  } catch (const foundation::UserDefaultsError& error) {
    // The destructor does not run when the constructor throws, so the folder is removed here.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    throw HostError("cannot write a suite for the texts in " + root_.string() + ": " +
                    error.what());
  }
}

TextSuites::~TextSuites() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace host::check
