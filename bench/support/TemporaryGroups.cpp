/*
 * Creates a uniquely named temporary folder and stores the given technique list in the app group's
 * suite inside it; the folder lives as long as the object.
 */
#include "bench/support/TemporaryGroups.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "platform/foundation/Data.h"
#include "platform/foundation/UserDefaults.h"
#include "technique/AppGroupIdentifier.h"

namespace bench {

namespace fs = std::filesystem;

TemporaryGroups::TemporaryGroups(std::string_view name, std::string_view techniques) {
  std::string pattern =
      (fs::temp_directory_path() / ("bench-" + std::string(name) + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's, so pattern then holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  auto suite = foundation::UserDefaults::open(tovel::AppGroupIdentifier, folder_);
  if (!suite) throw std::runtime_error("no suite");
  suite->setData(foundation::Data(techniques), "TechniqueData");
}

TemporaryGroups::~TemporaryGroups() {
  fs::remove_all(folder_);
}

}  // namespace bench
