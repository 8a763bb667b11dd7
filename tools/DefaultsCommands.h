#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// Where the commands find the suites: the --groups option, else the environment's groups dir.
struct SuiteLocation {
  std::optional<std::filesystem::path> groupsDirectory;
  std::string group;
};

// Each prints its result to `out` and throws CommandFailure, or the suite's UserDefaultsError,
// when it fails. A group without a suite is a failure for all but write and import, which make
// one.
void readCommand(const SuiteLocation& location, const std::optional<std::string>& key, bool json,
                 std::ostream& out);
void readTypeCommand(const SuiteLocation& location, const std::string& key, std::ostream& out);
void writeCommand(const SuiteLocation& location, const std::string& key,
                  const foundation::UserDefaults::Value& value);
void deleteCommand(const SuiteLocation& location, const std::optional<std::string>& key);
// `file` "-" is standard output or input.
void exportCommand(const SuiteLocation& location, const std::string& file, std::ostream& out);
void importCommand(const SuiteLocation& location, const std::string& file);
void checkCommand(const SuiteLocation& location, std::ostream& out);

}  // namespace tools
