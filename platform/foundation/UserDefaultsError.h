#pragma once

#include <stdexcept>

namespace foundation {

// The settings suite could not be read or written; what() says why, on one line.
class UserDefaultsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace foundation
