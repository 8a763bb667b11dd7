#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host::check {

// A text the check shows the widgets, through a suite of its own that holds it alone: its name
// in the reports, and the list of one record the main app would store for it. A user's own
// text is named by its record's number and its length, never quoted: it is private.
struct CheckText {
  std::string name;        // "suite record 2 (31 characters)", "built-in Thai"
  std::string techniques;  // the JSON list of the one record

  friend bool operator==(const CheckText&, const CheckText&) = default;
};

// Each record of the user's suite in `groups`, as the main app stored them; none when there is
// no suite or it holds none. A list the widget cannot read is a HostError naming the record
// that fails.
std::vector<CheckText> suiteTexts(const std::optional<std::filesystem::path>& groups);

// Each record of a file holding a list as the main app stores it (`defaults write ... -data-file`
// takes the same); a UsageError when the file cannot be read or holds no such list.
std::vector<CheckText> dataTexts(const std::filesystem::path& file);

}  // namespace host::check
