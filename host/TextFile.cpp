#include "host/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/HostError.h"

namespace host {

void writeTextFile(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path beside = file.string() + ".partial";
  std::FILE* stream = std::fopen(beside.c_str(), "wb");
  if (!stream) throw HostError("cannot write " + file.string() + ": " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  const int error = errno;
  if (std::fclose(stream) != 0 || !written) {
    std::remove(beside.c_str());
    throw HostError("cannot write " + file.string() + ": " +
                    std::strerror(written ? errno : error));
  }
  if (std::rename(beside.c_str(), file.c_str()) != 0) {
    const int renameError = errno;
    std::remove(beside.c_str());
    throw HostError("cannot write " + file.string() + ": " + std::strerror(renameError));
  }
}

}  // namespace host
