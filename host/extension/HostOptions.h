#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "host/extension/ExtensionProcess.h"
#include "host/settings/PhoneSettings.h"

namespace host {

// Which extension the host starts and where it lets it read, apart from how the phone is set.
struct HostOptions {
  std::filesystem::path extensionDirectory;  // the bundle folder
  // The suites' folder, passed on to the extension; none: what the environment names.
  std::optional<std::filesystem::path> groupsDirectory;
  std::chrono::milliseconds timeLimit{10'000};  // per request, and for the extension's exit
};

// The executable inside an extension bundle folder.
std::filesystem::path extensionExecutable(const std::filesystem::path& bundle);

// The extension as `host` names it, launched to see what `settings` say: their OS, locale,
// seed and read-only suite.
ExtensionLaunch launchFor(const HostOptions& host, const PhoneSettings& settings);

}  // namespace host
