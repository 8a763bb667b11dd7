#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace host::preview {

// The size and modification time of every suite file under a groups folder (each database and
// its write-ahead log; not SQLite's shared-memory index, which every read touches). Two
// states alike mean no one wrote a suite between them.
class SuiteFiles {
 public:
  static SuiteFiles of(const std::optional<std::filesystem::path>& groups);

  friend bool operator==(const SuiteFiles&, const SuiteFiles&) = default;

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  std::map<std::string, Stamp> files_;
};

}  // namespace host::preview
