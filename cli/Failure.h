#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// How a program of this project ends: 2 is a command line it cannot follow, 1 anything else that
// went wrong.
enum class ExitStatus { success = 0, failure = 1, usage = 2 };

// A command that cannot do what it was asked; what() is the one line the program prints.
class Failure : public std::runtime_error {
 public:
  Failure(ExitStatus status, const std::string& reason)
      : std::runtime_error(reason), status_(status) {}
  ExitStatus status() const { return status_; }

 private:
  ExitStatus status_;
};

// A command line that names something the program does not take, found once it was parsed.
class UsageError : public Failure {
 public:
  explicit UsageError(const std::string& reason) : Failure(ExitStatus::usage, reason) {}
};

}  // namespace cli
