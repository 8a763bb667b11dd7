#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace tovel::load {

// One extension process, driven over the line-framed connection of
// platform/widgetkit/HostLoop.h as the host drives it, without the host in between.
class ExtensionConnection {
 public:
  ExtensionConnection(const std::filesystem::path& executable,
                      const std::filesystem::path& groupsDirectory);
  ~ExtensionConnection();
  ExtensionConnection(const ExtensionConnection&) = delete;
  ExtensionConnection& operator=(const ExtensionConnection&) = delete;

  // Sends one request line and waits for its reply (without the line feed). Throws
  // std::runtime_error when the extension closes the connection instead.
  std::string exchange(std::string_view request);

  pid_t pid() const { return pid_; }
  // The extension's resident memory now, from /proc.
  long residentKilobytes() const;

 private:
  pid_t pid_ = -1;
  int connection_ = -1;
  std::string buffer_;
};

}  // namespace tovel::load
