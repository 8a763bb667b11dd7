#pragma once

#include <cstddef>
#include <string>

namespace tools {

// The bytes of the file at `path`, or of standard input for "-", read up to `limit` bytes.
// A directory, an unreadable file or more than `limit` bytes (a stream that never ends
// included) throw cli::Failure; a regular file over the limit is refused before it is read.
std::string readInput(const std::string& path, std::size_t limit);

// Replaces the file at `path` by `bytes` in one step: written beside it and renamed over it, so
// a failed write leaves the old file as it was, and a file that was there keeps its mode (a new
// one gets the umask's). What is there and no regular file (a device, a pipe) is written into.
// Throws cli::Failure.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace tools
