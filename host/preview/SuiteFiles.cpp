#include "host/preview/SuiteFiles.h"

namespace host::preview {

namespace fs = std::filesystem;

SuiteFiles SuiteFiles::of(const std::optional<fs::path>& groups) {
  SuiteFiles state;
  if (!groups) return state;
  std::error_code error;
  // A group's folder holds its suite: two levels are all there is to look at.
  for (fs::recursive_directory_iterator entry(*groups, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry.depth() >= 1) entry.disable_recursion_pending();
    const std::string name = entry->path().string();
    if (name.ends_with("-shm") || !entry->is_regular_file(error)) continue;
    Stamp stamp{entry->file_size(error), entry->last_write_time(error)};
    state.files_.emplace(name, stamp);
  }
  return state;
}

}  // namespace host::preview
