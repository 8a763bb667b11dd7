#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The bytes of a file the host reads whole, a link followed to it: none when nothing is there.
// A HostError, naming the path, for anything else than a regular file (a FIFO would keep the
// reader waiting, a device would never end), for a file larger than `limit` bytes, and for one
// that cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace host
