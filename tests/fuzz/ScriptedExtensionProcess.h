#pragma once

#include <string>

namespace tests {

// The reply the stand-in extension process gives to the next request. The fuzz target links
// ScriptedExtensionProcess.cpp in place of host/ExtensionProcess.cpp, so the host's client
// reads whatever the fuzzer wrote, without a process in between.
void scriptNextReply(std::string reply);

}  // namespace tests
