#include "host/support/Folders.h"

#include "host/support/HostError.h"

namespace host {

void makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw HostError("cannot make the folder " + folder.string() + ": " + error.message());
}

}  // namespace host
