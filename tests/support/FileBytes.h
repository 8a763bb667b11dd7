#pragma once

#include <filesystem>
#include <string>

namespace tests {

// All the bytes of `file`; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

}  // namespace tests
