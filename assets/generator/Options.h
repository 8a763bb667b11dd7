#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovel::assets {

// What the generator was asked to do.
struct Options {
  std::filesystem::path fontFile;
  std::filesystem::path outputDirectory;
};

// A command line the generator cannot follow.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kUsage = "usage: asset_generator --font FILE --out DIR";

// Reads "--font FILE --out DIR" in either order. Throws UsageError.
Options parseOptions(const std::vector<std::string>& arguments);

}  // namespace tovel::assets
