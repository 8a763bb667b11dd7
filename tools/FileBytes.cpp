/*
 * Reads a whole input into memory under a size limit, and writes a whole file so that readers of
 * its path see the old content or the new. Both work on raw descriptors, retry calls that a signal
 * interrupted, and report a failed system call through failOn with the text of its errno. For a
 * regular file or a new one, the order in writeFile matters: fill a temporary file, flush it,
 * close it, and only then rename it.
 */
#include "tools/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/Failure.h"

namespace tools {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// Takes the error as an argument because cleanup calls made before the throw can overwrite errno.
[[noreturn]] void failOn(const std::string& what, int error) {
  throw cli::Failure(cli::ExitStatus::failure, what + ": " + std::strerror(error));
}

std::string overLimit(const std::string& name, std::size_t limit) {
  return name + " holds more than the suite's limit of " + std::to_string(limit) + " bytes";
}

// Closes the descriptor on every way out, exceptions included. Standard input is held with owned
// false, as it is not ours to close.
struct Descriptor {
  int fd;
  bool owned;
  ~Descriptor() {
    if (owned) ::close(fd);
  }
};

// One write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno still holds the reason.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    written += std::size_t(count);
  }
  return true;
}

// umask can be read only by setting it, so it is set to 0 and put back at once. A mask of 022
// gives 0644.
mode_t modeOfNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string readInput(const std::string& path, std::size_t limit) {
  const bool isStandardInput = path == "-";
  const std::string name = isStandardInput ? "standard input" : path;
  Descriptor input{isStandardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                   !isStandardInput};
  if (input.fd < 0) failOn("cannot read " + name, errno);
  struct stat info {};
  if (::fstat(input.fd, &info) != 0) failOn("cannot read " + name, errno);
  if (S_ISDIR(info.st_mode))
    throw cli::Failure(cli::ExitStatus::failure, "cannot read " + name + ": it is a directory");
  // Only a regular file has a size to judge by beforehand; pipes and terminals are caught by the
  // count in the loop.
  if (S_ISREG(info.st_mode) && std::uintmax_t(info.st_size) > limit)
    throw cli::Failure(cli::ExitStatus::failure, overLimit(name, limit));

  std::string bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(std::size_t(info.st_size) + 1);
  for (;;) {
    // One byte past the limit tells a stream over it from one that ends at it.
    std::size_t room = std::min(kChunk, limit + 1 - bytes.size());
    std::size_t size = bytes.size();
    // Room is at least 1 here, since the loop goes on only while the size is within the limit.
    // With a limit of 10 and 10 bytes held, it asks for 1 more: 0 read means the end, 1 means too
    // much.
    bytes.resize(size + room);
    ssize_t count = ::read(input.fd, bytes.data() + size, room);
    if (count < 0 && errno == EINTR) {
      // Takes back the unfilled room, which would otherwise stay in the result as zero bytes.
      bytes.resize(size);
      continue;
    }
    if (count < 0) failOn("cannot read " + name, errno);
    bytes.resize(size + std::size_t(count));
    if (count == 0) return bytes;
    if (bytes.size() > limit) throw cli::Failure(cli::ExitStatus::failure, overLimit(name, limit));
  }
}

void writeFile(const std::string& path, const std::string& bytes) {
  // A device or a pipe is written into as it is: renaming over it would replace it.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    Descriptor output{::open(path.c_str(), O_WRONLY | O_CLOEXEC), true};
    if (output.fd < 0 || !writeAll(output.fd, bytes)) failOn("cannot write " + path, errno);
    return;
  }
  // The file keeps the mode it has; a new one gets what the umask leaves of rw-rw-rw-, as
  // any file a program creates does. mkstemp's own 0600 would hide it from the group.
  const mode_t mode = ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : modeOfNewFile();
  std::filesystem::path target(path);
  // The temporary file lies in the target's own folder because rename does not cross file systems:
  // "out/a.plist" is written as "out/.a.plist." and six characters chosen by mkstemp.
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) failOn("cannot write " + path, errno);
  // The fsync comes before the rename, so that the new name is not given to content still waiting
  // to reach the disk.
  bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved now, as close and unlink below may change errno.
  int error = errno;
  // close can report a write error of its own; it counts only if nothing failed earlier, so the
  // first reason is the one reported.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    failOn("cannot write " + path, error);
  }
}

}  // namespace tools
