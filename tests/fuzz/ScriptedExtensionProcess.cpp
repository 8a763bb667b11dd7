/*
 * Answers an exchange with the one string that scriptNextReply last stored, whatever the request
 * says, and launches nothing.
 */
#include "tests/fuzz/ScriptedExtensionProcess.h"

#include <utility>

#include "host/extension/ExtensionProcess.h"

namespace tests {
namespace {

std::string& nextReply() {
  static std::string reply;
  return reply;
}

}  // namespace

void scriptNextReply(std::string reply) {
  nextReply() = std::move(reply);
}

}  // namespace tests

namespace host {

ExtensionProcess::ExtensionProcess(const ExtensionLaunch& launch) : timeLimit_(launch.timeLimit) {}

ExtensionProcess::~ExtensionProcess() = default;

Exchange ExtensionProcess::exchange(std::string_view) {
  // The stored reply is given up by move, so a further exchange needs scriptNextReply called again
  // first.
  return Exchange{std::move(tests::nextReply()), {"a line the extension printed"}};
}

ExtensionExit ExtensionProcess::finish() {
  return ExtensionExit{};
}

}  // namespace host
