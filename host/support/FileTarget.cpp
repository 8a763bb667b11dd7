/*
 * Writes a file so that its path shows the old content or the whole new one, except where the
 * target is a FIFO, a device or standard output. The constructor looks at what stands at the path
 * and opens one stream; the caller writes to stream() and ends with commit(). way_ records how the
 * target was opened, and both commit() and the destructor act on it. Leaving without commit()
 * closes the stream and unlinks the temporary file.
 */
#include "host/support/FileTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "terminal/Excerpt.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows before it calls the chain a loop.
constexpr int kMaximumLinks = 40;
constexpr mode_t kNewFileMode = 0644;

[[noreturn]] void refuse(const fs::path& path, const std::string& why) {
  throw FileError("cannot write " + terminal::excerpt(path.string(), terminal::kPathExcerptLength) +
                  ": " + why);
}

[[noreturn]] void refuseWithErrno(const fs::path& path) {
  refuse(path, std::strerror(errno));
}

std::optional<struct stat> linkStatus(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) return status;
  // Only a missing entry counts as "nothing there"; a folder that may not be searched, for one, is
  // refused.
  if (errno != ENOENT) refuseWithErrno(path);
  return std::nullopt;
}

// The file a link chain ends at, which may not exist yet.
fs::path followed(const fs::path& named) {
  fs::path place = named;
  // Forty links may be followed, and the 41st pass looks at what the last of them names. A loop
  // runs out of passes and is refused.
  for (int hops = 0; hops <= kMaximumLinks; ++hops) {
    auto status = linkStatus(place);
    if (!status || !S_ISLNK(status->st_mode)) return place;
    std::error_code error;
    fs::path target = fs::read_symlink(place, error);
    if (error) refuse(named, error.message());
    // A relative link counts from the link's own folder: a/link naming b gives a/b.
    place = target.is_absolute() ? target : place.parent_path() / target;
  }
  refuse(named, "too many levels of symbolic links");
}

bool isWrittenInto(mode_t mode) {
  return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

fs::path folderOf(const fs::path& place) {
  return place.has_parent_path() ? place.parent_path() : fs::path(".");
}

}  // namespace

FileTarget::FileTarget(const fs::path& path, LinkPolicy links) : path_(path) {
  if (path == "-") {
    if (::isatty(STDOUT_FILENO)) refuse(path_, "standard output is a terminal");
    stream_ = stdout;
    way_ = Way::standardOutput;
    return;
  }
  if (links == LinkPolicy::follow) {
    // A link to a FIFO or a device is opened through the link itself: the kernel's links
    // under /proc (/dev/stdout and the like) name nothing a path could reach.
    struct stat target {};
    // stat() sees through the whole chain. When it fails, as for a dangling link, followed() finds
    // the place or reports the error.
    if (::stat(path.c_str(), &target) == 0 && isWrittenInto(target.st_mode)) {
      place_ = path;
      openInPlace(place_);
      return;
    }
    place_ = followed(path);
  } else {
    place_ = path;
  }
  const auto status = linkStatus(place_);
  // Under LinkPolicy::replace a link is treated like an empty place: rename() takes the link's own
  // name and leaves the file it points to alone.
  if (!status || S_ISLNK(status->st_mode))
    openTemporary(place_, kNewFileMode);
  else if (S_ISREG(status->st_mode))
    openTemporary(place_, status->st_mode & 07777);
  else if (S_ISDIR(status->st_mode))
    refuse(path_, "it is a folder");
  else if (isWrittenInto(status->st_mode))
    openInPlace(place_);
  else
    refuse(path_, "it is neither a file, a FIFO nor a device");
}

FileTarget::~FileTarget() {
  // commit() clears stream_ before closing, so after it there is nothing left to close or unlink
  // here.
  if (way_ == Way::standardOutput || stream_ == nullptr) return;
  std::fclose(stream_);
  if (way_ == Way::rename) ::unlink(temporary_.c_str());
}

void FileTarget::openTemporary(const fs::path& place, mode_t mode) {
  way_ = Way::rename;
  // The temporary file shares the target's folder because rename() cannot cross file systems.
  // mkostemp() fills in the six X in place and creates the file for its owner alone, hence the
  // fchmod() to the wanted mode.
  temporary_ = (folderOf(place) / ("." + place.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (descriptor < 0) refuseWithErrno(path_);
  ::fchmod(descriptor, mode);
  stream_ = ::fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    // The cleanup calls may change errno, so the reason is kept across them. A throw out of the
    // constructor skips the destructor, so the cleanup has to happen here.
    const int why = errno;
    ::close(descriptor);
    ::unlink(temporary_.c_str());
    errno = why;
    refuseWithErrno(path_);
  }
}

void FileTarget::openInPlace(const fs::path& place) {
  way_ = Way::writeInto;
  // Without blocking, so that a FIFO no one reads is an error rather than a wait forever.
  const int descriptor = ::open(place.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0 && errno == ENXIO) refuse(path_, "no process reads it");
  if (descriptor < 0) refuseWithErrno(path_);
  if (::isatty(descriptor)) {
    ::close(descriptor);
    refuse(path_, "it is a terminal");
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  // Blocking is restored by now: stdio would take a full pipe's EAGAIN for a failed write.
  stream_ = ::fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    ::close(descriptor);
    refuseWithErrno(path_);
  }
}

void FileTarget::fail() const {
  // Callers zero errno before writing, so zero here means the stream reported an error without a
  // reason, such as an earlier one that ferror() still remembers.
  if (errno == 0) refuse(path_, "the write failed");
  refuseWithErrno(path_);
}

void FileTarget::commit() {
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) fail();
  if (way_ == Way::standardOutput) return;
  // fclose() ends the stream even when it fails, so the member is cleared first to keep the
  // destructor from closing it twice.
  std::FILE* stream = stream_;
  stream_ = nullptr;
  if (std::fclose(stream) != 0) {
    if (way_ == Way::rename) ::unlink(temporary_.c_str());
    fail();
  }
  if (way_ == Way::rename && std::rename(temporary_.c_str(), place_.c_str()) != 0) {
    const int why = errno;
    ::unlink(temporary_.c_str());
    errno = why;
    fail();
  }
}

void writeFileSafely(const fs::path& path, std::string_view bytes, LinkPolicy links) {
  FileTarget target(path, links);
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), target.stream()) != bytes.size()) target.fail();
  target.commit();
}

}  // namespace host
