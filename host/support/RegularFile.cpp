#include "host/support/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/support/FileDescriptor.h"
#include "host/support/HostError.h"

namespace host {
namespace {

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& why) {
  throw HostError("cannot read " + file.string() + ": " + why);
}

// Reads to the end, but never more than one byte past `limit`: a file that grows while it is
// read is refused as a large one is.
std::string readUpTo(int fd, const std::filesystem::path& file, std::size_t limit) {
  std::string bytes;
  char chunk[64 * 1024];
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return bytes;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) refuse(file, std::strerror(errno));
    bytes.append(chunk, std::size_t(got));
  }
  refuse(file, "it is larger than " + std::to_string(limit) + " bytes");
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t limit) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid() && errno == ENOENT) return std::nullopt;
  if (!fd.valid()) refuse(file, std::strerror(errno));
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) refuse(file, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) refuse(file, "it is no regular file");
  if (std::size_t(status.st_size) > limit)
    refuse(file, "it is larger than " + std::to_string(limit) + " bytes");
  return readUpTo(fd.get(), file, limit);
}

}  // namespace host
