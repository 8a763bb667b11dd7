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
// opened one after another share one connection to it. The reads of a request and its counter
// write are one transaction on the suite, so that requests at the same time each move the
// counter one step and it never goes back.
class TechniqueStore {
 public:
  static constexpr std::string_view kTechniqueDataKey = tovel::kTechniqueDataKey;
  static constexpr std::string_view kBackgroundIndexKey = "TechniqueWidgetLastBackgroundIndex";
  static constexpr std::int64_t kBackgroundCount = 9;

  // The store of the AppGroupIdentifier suite; none when the platform gives no such suite.
  static std::optional<TechniqueStore> open();
  // Each takes the suite's write lock at once where it can; without it the request reads and
  // writes unlocked, and a write that cannot be made fails unexamined.
  explicit TechniqueStore(foundation::UserDefaults defaults)
      : TechniqueStore(std::make_shared<foundation::UserDefaults>(std::move(defaults))) {}
  explicit TechniqueStore(std::shared_ptr<foundation::UserDefaults> defaults);

  // The stored techniques in stored order; empty when none are stored or they do not decode
  // (then the failure line goes to standard output).
  std::vector<WidgetTechnique> loadTechniques() const;
  // One of the stored techniques, each position equally likely; none for an empty list, which
  // ends the request's transaction.
  std::optional<WidgetTechnique> randomTechnique() const;
  // (n rem 9) + 1 for the stored counter n, written back and committed before it is returned.
  // The outcome of the write is not examined: the number is the entry's whatever the suite does
  // with it.
  std::int64_t advanceBackgroundIndex();

 private:
  std::shared_ptr<foundation::UserDefaults> defaults_;
  mutable std::optional<foundation::UserDefaults::Transaction> update_;
};

// The truncating remainder keeps the stored value's sign: -5 gives -4.
constexpr std::int64_t nextBackgroundIndex(std::int64_t stored) {
  return stored % TechniqueStore::kBackgroundCount + 1;
}

}  // namespace tovel
