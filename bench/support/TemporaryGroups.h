#pragma once

#include <filesystem>
#include <string_view>

namespace bench {

// A groups folder of its own, named after `name`, holding the extension's suite with
// `techniques` (the JSON list the main app stores); removed on destruction.
class TemporaryGroups {
 public:
  TemporaryGroups(std::string_view name, std::string_view techniques);
  ~TemporaryGroups();
  TemporaryGroups(const TemporaryGroups&) = delete;
  TemporaryGroups& operator=(const TemporaryGroups&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace bench
