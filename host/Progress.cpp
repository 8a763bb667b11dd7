#include "host/Progress.h"

#include <cerrno>

namespace host {
namespace {

// Back to the line's start, and the line erased.
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

Progress::Progress(std::string label, std::size_t total, std::string unit, int descriptor)
    : label_(std::move(label)),
      total_(total),
      unit_(std::move(unit)),
      descriptor_(descriptor),
      shown_(::isatty(descriptor) == 1) {}

Progress::~Progress() {
  clear();
}

void Progress::update(std::size_t done) {
  done_ = done;
  if (!shown_) return;
  write(kEraseLine + label_ + ": " + std::to_string(done_) + " of " + std::to_string(total_) + " " +
        unit_);
  drawn_ = true;
}

void Progress::clear() {
  if (!drawn_) return;
  write(kEraseLine);
  drawn_ = false;
}

// A terminal that cannot take the line loses only the progress, never the command.
void Progress::write(const std::string& text) const {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t written = ::write(descriptor_, text.data() + at, text.size() - at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    at += std::size_t(written);
  }
}

}  // namespace host
