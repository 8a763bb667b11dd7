#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tests {

// What every headless Chromium the tests start is given after its path: no first-run, network
// or sync chatter, a profile of its own, and no sandbox when run as root, where Chromium
// refuses to start with one.
std::vector<std::string> headlessChromiumFlags(const std::filesystem::path& profile);

}  // namespace tests
