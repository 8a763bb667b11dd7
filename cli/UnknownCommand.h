#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace cli {

// When a parse of `app` failed for want of a command: that the word given names none, with the
// nearest command, or that no command was given; each with the commands there are. None when a
// command was read, so that the parser's own reason stands.
std::optional<std::string> missingCommandReason(const CLI::App& app);

}  // namespace cli
