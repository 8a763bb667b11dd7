/*
 * Reads a whole file in binary mode, through its stream buffer, into a string.
 */
#include "tests/support/FileBytes.h"

#include <fstream>
#include <sstream>

namespace tests {

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tests
