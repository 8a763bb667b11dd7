/*
 * Creates a folder with its missing parents and turns a failure into a HostError; a folder that
 * already exists is no error.
 */
#include "host/support/Folders.h"

#include "host/support/HostError.h"
#include "terminal/Excerpt.h"

namespace host {

void makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error)
    throw HostError("cannot make the folder " +
                    terminal::excerpt(folder.string(), terminal::kPathExcerptLength) + ": " +
                    error.message());
}

}  // namespace host
