#include "technique/TechniqueStore.h"

#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/StandardOutput.h"
#include "platform/foundation/SystemRandom.h"
#include "technique/AppGroupIdentifier.h"

namespace tovel {

std::optional<TechniqueStore> TechniqueStore::open() {
  // Each timeline writes the counter after its reads.
  auto defaults =
      foundation::UserDefaults::open(AppGroupIdentifier, foundation::UserDefaults::Use::writing);
  if (!defaults) return std::nullopt;
  return TechniqueStore(std::move(*defaults));
}

TechniqueStore::TechniqueStore(foundation::UserDefaults defaults) : defaults_(std::move(defaults)) {
  try {
    if (auto transaction = defaults_.beginTransaction()) update_.emplace(std::move(*transaction));
  } catch (const foundation::UserDefaultsError&) {
    // A suite that takes no writes, or a lock held past the busy timeout.
  }
}

std::vector<WidgetTechnique> TechniqueStore::loadTechniques() const {
  std::optional<foundation::Data> data;
  try {
    data = defaults_.data(kTechniqueDataKey);
  } catch (const foundation::UserDefaultsError&) {
    return {};  // a suite that cannot be read has nothing to show
  }
  if (!data) return {};
  try {
    return foundation::JSONDecoder().decode<std::vector<WidgetTechnique>>(*data);
  } catch (const foundation::DecodingError& error) {
    foundation::standardOutput::printLine(std::string(kDecodeFailurePrefix) + error.description());
    return {};
  }
}

std::optional<WidgetTechnique> TechniqueStore::randomTechnique() const {
  auto techniques = loadTechniques();
  if (techniques.empty()) {
    update_.reset();
    return std::nullopt;
  }
  return std::move(techniques[foundation::systemRandom::uniformIndex(techniques.size())]);
}

std::int64_t TechniqueStore::advanceBackgroundIndex() {
  std::int64_t stored = 0;
  try {
    stored = defaults_.integer(kBackgroundIndexKey);
  } catch (const foundation::UserDefaultsError&) {
    // An unreadable counter reads as absent, as the platform's integer reading does.
  }
  std::int64_t next = nextBackgroundIndex(stored);
  try {
    defaults_.setInteger(next, kBackgroundIndexKey);
    if (update_) update_->commit();
  } catch (const foundation::UserDefaultsError&) {
  }
  update_.reset();
  return next;
}

}  // namespace tovel
