#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The app group whose suite the extension reads, fixed when the extension is built.
std::string appGroupIdentifier();

// Without its suite, its groups folder missing or the app group's suite not in it, the extension
// shows what the phone shows before the main app wrote anything. This one line says which
// folder and which suite the host looked for, so that a mistyped folder does not pass
// unnoticed; none when the suite is there. `groups` is --groups; without it, the folder the
// environment names.
std::optional<std::string> missingSuiteNotice(const std::optional<std::filesystem::path>& groups);

}  // namespace host
