#include "host/TextFile.h"

#include "host/HostError.h"
#include "host/render/FileTarget.h"
#include "host/render/RenderRequest.h"

namespace host {

void writeTextFile(const std::filesystem::path& file, std::string_view text) {
  try {
    // The host names these files inside a folder: a link planted there is replaced, not
    // followed.
    render::writeFileSafely(file, text, render::LinkPolicy::replace);
  } catch (const render::RenderError& error) {
    throw HostError(error.what());
  }
}

}  // namespace host
