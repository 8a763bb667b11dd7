#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace foundation {

// The settings suite could not be read or written; what() says why, on one line.
class UserDefaultsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  UserDefaultsError(const std::string& what, std::string reason)
      : std::runtime_error(what + ": " + reason), reason_(std::move(reason)) {}
  // The database's own part of the line ("the disk is full"), when it gave one.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace foundation
