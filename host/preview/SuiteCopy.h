#pragma once

#include <filesystem>
#include <optional>

namespace host::preview {

// The preview reads the user's suites without ever writing them: before each drawing it takes
// a consistent copy of every group's suite into a private groups folder, and the extension is
// pointed there, so a timeline that moves its counter moves the copy's.
class SuiteCopy {
 public:
  SuiteCopy(std::optional<std::filesystem::path> source, std::filesystem::path copy);

  // The copy, taken afresh; throws HostError when a suite that is there cannot be read.
  const std::filesystem::path& refresh();

 private:
  std::optional<std::filesystem::path> source_;
  std::filesystem::path copy_;
};

}  // namespace host::preview
