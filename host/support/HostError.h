#pragma once

#include <stdexcept>

namespace host {

// The command line asked for something that cannot be: exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The extension could not be started or did not answer as it should: exit status 1.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace host
