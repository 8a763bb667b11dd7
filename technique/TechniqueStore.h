#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "technique/WidgetTechnique.h"

namespace tovel {

// The user's techniques and the background counter in the suite the main app shares, for one
// timeline request. Nothing read is cached: every store reads the suite afresh, though stores
// opened one after another share one connection to it.
class TechniqueStore {
 public:
  static constexpr std::string_view kTechniqueDataKey = tovel::kTechniqueDataKey;
  static constexpr std::string_view kBackgroundIndexKey = "TechniqueWidgetLastBackgroundIndex";
  static constexpr std::int64_t kBackgroundCount = 9;

  // The store of the AppGroupIdentifier suite; none when the platform gives no such suite.
  static std::optional<TechniqueStore> open();
  explicit TechniqueStore(foundation::UserDefaults defaults)
      : defaults_(std::make_shared<foundation::UserDefaults>(std::move(defaults))) {}
  explicit TechniqueStore(std::shared_ptr<foundation::UserDefaults> defaults)
      : defaults_(std::move(defaults)) {}

  // The stored techniques in stored order; empty when none are stored or they do not decode
  // (then the failure line goes to standard output).
  std::vector<WidgetTechnique> loadTechniques() const;
  // One of the stored techniques, each position equally likely; none for an empty list.
  std::optional<WidgetTechnique> randomTechnique() const;
  // (n rem 9) + 1 for the stored counter n, written back before it is returned. The outcome of
  // the write is not examined: the number is the entry's whatever the suite does with it.
  std::int64_t advanceBackgroundIndex();

 private:
  std::shared_ptr<foundation::UserDefaults> defaults_;
};

// The truncating remainder keeps the stored value's sign: -5 gives -4.
constexpr std::int64_t nextBackgroundIndex(std::int64_t stored) {
  return stored % TechniqueStore::kBackgroundCount + 1;
}

}  // namespace tovel
