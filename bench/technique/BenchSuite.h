#pragma once

#include <filesystem>
#include <string>

namespace tovel::bench {

// The JSON list of `count` techniques of realistic length, as the main app stores it.
std::string techniqueList(int count);

// A groups dir of its own holding the extension's suite with `count` stored techniques,
// named by APP_GROUPS_DIR for the provider; removed on destruction.
class BenchSuite {
 public:
  explicit BenchSuite(int count);
  ~BenchSuite();
  BenchSuite(const BenchSuite&) = delete;
  BenchSuite& operator=(const BenchSuite&) = delete;

  const std::filesystem::path& groups() const { return groups_; }
  std::filesystem::path file() const;

 private:
  std::filesystem::path groups_;
};

}  // namespace tovel::bench
