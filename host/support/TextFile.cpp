#include "host/support/TextFile.h"

#include "host/support/FileTarget.h"
#include "host/support/HostError.h"

namespace host {

void writeTextFile(const std::filesystem::path& file, std::string_view text) {
  try {
    // The host names these files inside a folder: a link planted there is replaced, not
    // followed.
    writeFileSafely(file, text, LinkPolicy::replace);
  } catch (const FileError& error) {
    throw HostError(error.what());
  }
}

}  // namespace host
