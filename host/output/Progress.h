#pragma once

#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>

namespace host {

// How far a long command has come, "gallery: 12 of 40 pictures", kept on one line of standard
// error while that is a terminal; nothing at all when it is not, so logs and pipes get only
// the command's own output.
class Progress {
 public:
  Progress(std::string label, std::size_t total, std::string unit, int descriptor = STDERR_FILENO);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  bool shown() const { return shown_; }
  void advance() { update(done_ + 1); }
  void update(std::size_t done);
  // Takes the line away, so that output to the same terminal starts at its left edge; the next
  // update draws it again.
  void clear();

 private:
  void draw();
  void erase();
  void write(const std::string& text) const;

  friend void besideProgress(const std::function<void()>& write);

  std::string label_;
  std::size_t total_;
  std::string unit_;
  int descriptor_;
  bool shown_;
  bool drawn_ = false;
  std::size_t done_ = 0;
};

// Runs `write`, which writes whole lines of the command's own to the terminal, beneath the
// progress line if one is shown: the line is taken away first and drawn again after, so that
// what other threads print starts at the left edge and is never cut into by the count.
void besideProgress(const std::function<void()>& write);

}  // namespace host
