#pragma once

#include <filesystem>

namespace host {

// Makes the folder and any missing above it; a HostError when it cannot.
void makeFolder(const std::filesystem::path& folder);

}  // namespace host
