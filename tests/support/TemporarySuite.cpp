/*
 * Gives each test a fresh groups folder, names it in the environment, and opens the suite in it
 * anew for each store or read. SetUp must run first, since the paths and the suite all start from
 * groups_.
 */
#include "tests/support/TemporarySuite.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace tests {

void TemporarySuite::SetUp() {
  folder_.emplace("tovel-suite");
  groups_ = folder_->path();
  ::setenv("APP_GROUPS_DIR", groups_.c_str(), 1);
}

void TemporarySuite::TearDown() {
  ::unsetenv("APP_GROUPS_DIR");
  // Deletes the folder now; groups_ keeps the old path until the next SetUp.
  folder_.reset();
}

std::filesystem::path TemporarySuite::groupFolder() const {
  return groups_ / kGroup;
}

std::filesystem::path TemporarySuite::suiteFile() const {
  return groupFolder() / "defaults.sqlite3";
}

foundation::UserDefaults TemporarySuite::suite() const {
  auto suite = foundation::UserDefaults::open(kGroup, groups_);
  if (!suite) throw std::runtime_error("no suite in " + groups_.string());
  return std::move(*suite);
}

void TemporarySuite::storeTechniques(std::string_view json) const {
  suite().setData(foundation::Data(json), kTechniqueData);
}

void TemporarySuite::storeCounter(std::int64_t value) const {
  suite().setInteger(value, kCounter);
}

std::optional<std::int64_t> TemporarySuite::counter() const {
  auto value = suite().object(kCounter);
  // Asking for the object first tells a missing counter from a stored 0.
  if (!value) return std::nullopt;
  return suite().integer(kCounter);
}

}  // namespace tests
