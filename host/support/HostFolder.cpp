/*
 * Finds the executable's folder through Linux's /proc/self/exe link, whatever the working
 * directory or argv[0].
 */
#include "host/support/HostFolder.h"

#include <system_error>

namespace host {

std::filesystem::path hostFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace host
