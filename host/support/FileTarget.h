#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

// A file that cannot be written, naming its path and why.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a symbolic link at the path means. A path the user named is followed to its file, as
// any program follows it; a name the host chose inside a folder (a gallery's pictures and its
// index.html) is replaced, link and all, so that nothing planted there redirects the write.
enum class LinkPolicy { follow, replace };

// One file the host writes, by what stands at its path:
//  - nothing or a regular file: written beside it and renamed into place on commit, so the
//    file appears whole or not at all;
//  - a FIFO or a device: written into, as a shell's redirection would (never replaced);
//  - "-": standard output, unless that is a terminal;
//  - a folder, a socket, a terminal, a FIFO no one reads: refused.
// Throws FileError, naming the path, whenever the file cannot be written.
class FileTarget {
 public:
  explicit FileTarget(const std::filesystem::path& path, LinkPolicy links = LinkPolicy::follow);
  ~FileTarget();
  FileTarget(const FileTarget&) = delete;
  FileTarget& operator=(const FileTarget&) = delete;

  std::FILE* stream() const { return stream_; }

  // Flushes what was written and, for a renamed file, puts it in place.
  void commit();
  // Throws the FileError for a write that failed (errno tells why).
  [[noreturn]] void fail() const;

 private:
  enum class Way { rename, writeInto, standardOutput };

  void openTemporary(const std::filesystem::path& place, mode_t mode);
  void openInPlace(const std::filesystem::path& place);

  std::filesystem::path path_;   // as named, for messages
  std::filesystem::path place_;  // where the file ends up
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  Way way_ = Way::rename;
};

// Writes `bytes` to `path` as FileTarget does.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes,
                     LinkPolicy links = LinkPolicy::follow);

}  // namespace host
