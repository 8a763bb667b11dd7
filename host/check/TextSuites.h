#pragma once

#include <filesystem>
#include <vector>

#include "host/check/CheckTexts.h"

namespace host::check {

// A groups folder for each text, in a temporary folder of the check's own, each holding the
// app group's suite with that text's list as the main app stores it; all of it removed with
// the value. The user's own suite is never written.
class TextSuites {
 public:
  explicit TextSuites(const std::vector<CheckText>& texts);
  ~TextSuites();
  TextSuites(const TextSuites&) = delete;
  TextSuites& operator=(const TextSuites&) = delete;

  // The groups folder of the text at `index`.
  const std::filesystem::path& groupsOf(std::size_t index) const { return groups_.at(index); }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> groups_;
};

}  // namespace host::check
