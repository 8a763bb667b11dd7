#pragma once

#include <filesystem>

namespace host {

// The folder of the running host's executable, where its modules lie and above which the bundle
// is built; empty when it cannot be told, so that a name beside it reads as a relative one.
std::filesystem::path hostFolder();

}  // namespace host
