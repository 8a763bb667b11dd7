#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/foundation/UserDefaults.h"

namespace tools {

// Exit statuses of the defaults program.
enum class ExitStatus { success = 0, failure = 1, usage = 2 };

// Where the commands find the suites: the --groups option, else the environment's groups dir.
struct SuiteLocation {
  std::optional<std::filesystem::path> groupsDirectory;
  std::string group;
};

// Each prints its result to `out` and a one-line reason to `err` when it fails.
ExitStatus readCommand(const SuiteLocation& location, const std::optional<std::string>& key,
                       std::ostream& out, std::ostream& err);
ExitStatus writeCommand(const SuiteLocation& location, const std::string& key,
                        const foundation::UserDefaults::Value& value, std::ostream& err);
ExitStatus deleteCommand(const SuiteLocation& location, const std::optional<std::string>& key,
                         std::ostream& err);

// A value as `read` prints it: data as its bytes when they are UTF-8 text, else hex.
std::string printable(const foundation::UserDefaults::Value& value);

}  // namespace tools
