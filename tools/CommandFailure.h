#pragma once

#include <stdexcept>
#include <string>

namespace tools {

// Exit statuses of the defaults program.
enum class ExitStatus { success = 0, failure = 1, usage = 2 };

// A command that cannot do what it was asked; what() is the one line the program prints.
class CommandFailure : public std::runtime_error {
 public:
  CommandFailure(ExitStatus status, const std::string& reason)
      : std::runtime_error(reason), status_(status) {}
  ExitStatus status() const { return status_; }

 private:
  ExitStatus status_;
};

}  // namespace tools
