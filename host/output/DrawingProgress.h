#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "host/output/Progress.h"

namespace host {

// The progress of a set of pictures drawn on many threads for several OS versions, where each
// OS's share is known only once its extension has listed its widgets: the line shows from when
// every OS has given its share, counting the pictures done by then. Safe from any thread.
class DrawingProgress {
 public:
  DrawingProgress(std::string label, std::size_t shares);
  DrawingProgress(const DrawingProgress&) = delete;
  DrawingProgress& operator=(const DrawingProgress&) = delete;

  void expect(std::size_t pictures);
  // Prints `line` on standard output, if there is one, and counts a picture.
  void pictureDone(const std::optional<std::string>& line = std::nullopt);
  // Takes the line away for good, before the command's last words.
  void finish();

 private:
  std::mutex mutex_;
  std::string label_;
  std::size_t sharesLeft_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  std::optional<Progress> progress_;
};

}  // namespace host
