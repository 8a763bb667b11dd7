/*
 * Builds the launch description of the extension process from the host's options and the phone's
 * settings.
 */
#include "host/extension/HostOptions.h"

namespace host {

std::filesystem::path extensionExecutable(const std::filesystem::path& bundle) {
  return bundle / "TovelWidgetsExtension";
}

ExtensionLaunch launchFor(const HostOptions& host, const PhoneSettings& settings) {
  // The initialisers are positional, so their order must stay that of ExtensionLaunch's fields.
  return ExtensionLaunch{extensionExecutable(host.extensionDirectory),
                         settings.os,
                         host.groupsDirectory,
                         host.timeLimit,
                         settings.seed,
                         settings.readOnly,
                         settings.locale.identifier()};
}

}  // namespace host
