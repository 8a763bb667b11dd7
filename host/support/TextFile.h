#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// Writes `text` as the file's whole content: beside its place first, then renamed into it, so
// the file is whole or as it was. A file that cannot be written is a HostError.
void writeTextFile(const std::filesystem::path& file, std::string_view text);

}  // namespace host
