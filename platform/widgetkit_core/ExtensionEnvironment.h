#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/foundation/GroupsDirectory.h"

// The variables through which the host tells the extension process how to run. The host sets
// them when it starts the extension; the extension's host loop reads them once, at its start.
namespace widgetkit::extensionEnvironment {

// The descriptor of the extension's end of the host's connection, a stream socket.
inline constexpr const char* kConnection = "WIDGETKIT_CONNECTION_FD";
// The OS version the extension is to see, "X.Y" or "X.Y.Z"; unset means the newest.
inline constexpr const char* kOperatingSystem = "WIDGETKIT_OS_VERSION";
// The user's locale, a BCP 47 tag; unset means English.
inline constexpr const char* kLocale = "WIDGETKIT_LOCALE";
// A decimal seed: the system random source restarts at it before every request, so that one
// request always picks alike.
inline constexpr const char* kRandomSeed = "WIDGETKIT_RANDOM_SEED";
// "1": every suite is shown as it is, and nothing written to it is kept.
inline constexpr const char* kReadOnlySuite = "WIDGETKIT_READ_ONLY_SUITE";
// The folder of the groups' suites: the extension reads the suite the host reads.
inline constexpr const char* kGroupsDirectory = foundation::groupsDirectory::kVariable;

// Every variable above. The host gives each of them its own value or none, never one the host
// itself inherited.
inline constexpr std::array kAll = {kConnection, kOperatingSystem, kLocale,
                                    kRandomSeed, kReadOnlySuite,   kGroupsDirectory};

// Whether an entry "NAME=VALUE" of an environment sets one of the variables above.
constexpr bool setsVariable(std::string_view entry) {
  return std::ranges::any_of(kAll, [entry](std::string_view name) {
    return entry.starts_with(name) && entry.substr(name.size()).starts_with('=');
  });
}

}  // namespace widgetkit::extensionEnvironment
