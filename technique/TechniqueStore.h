#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/foundation/UserDefaults.h"
#include "technique/WidgetTechnique.h"

namespace tovel {

// The user's techniques and the background counter in the suite the main app shares, for one
// timeline request. Nothing read is cached: every store reads the suite afresh, though stores
// opened one after another share one connection to it. The list is read as it stands, without
// a lock; the counter's read and write are one transaction on the suite, so that requests at
// the same time each move the counter one step and it never goes back, and the main app's
// writes wait for no more than that step.
class TechniqueStore {
 public:
  static constexpr std::string_view kTechniqueDataKey = tovel::kTechniqueDataKey;
  static constexpr std::string_view kBackgroundIndexKey = "TechniqueWidgetLastBackgroundIndex";
  static constexpr std::int64_t kBackgroundCount = 9;
  // How long the counter step waits for the suite's write lock: a request must still answer
  // within the extension's time limit when the suite stays locked, so it gives up well before
  // that and shows its technique with the number it read.
  static constexpr std::chrono::milliseconds kCounterLockWait{2000};

  // The store of the AppGroupIdentifier suite; none when the platform gives no such suite.
  static std::optional<TechniqueStore> open();
  explicit TechniqueStore(foundation::UserDefaults defaults)
      : TechniqueStore(std::make_shared<foundation::UserDefaults>(std::move(defaults))) {}
  explicit TechniqueStore(std::shared_ptr<foundation::UserDefaults> defaults)
      : defaults_(std::move(defaults)) {}

  // One of the stored techniques, each position equally likely, read without holding the list
  // decoded: none for an empty list, none stored, or one that does not decode (then the failure
  // line goes to standard output).
  std::optional<WidgetTechnique> randomTechnique() const;
  // (n rem 9) + 1 for the stored counter n, written back and committed before it is returned.
  // The outcome of the write is not examined: the number is the entry's whatever the suite does
  // with it. Where the write lock cannot be had (a suite that takes no writes, or one locked
  // past kCounterLockWait) the counter is read as it stands and left so.
  std::int64_t advanceBackgroundIndex();

 private:
  std::shared_ptr<foundation::UserDefaults> defaults_;
};

// The truncating remainder keeps the stored value's sign: -5 gives -4.
constexpr std::int64_t nextBackgroundIndex(std::int64_t stored) {
  return stored % TechniqueStore::kBackgroundCount + 1;
}

}  // namespace tovel
