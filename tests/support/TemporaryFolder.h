#pragma once

#include <filesystem>
#include <string_view>

namespace tests {

// A fresh folder under the system's temporary folder, removed with all it holds when the
// object goes, even where a test took its own write permission away.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tests
