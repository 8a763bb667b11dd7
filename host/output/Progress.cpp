#include "host/output/Progress.h"

#include <cerrno>
#include <mutex>

namespace host {
namespace {

// Back to the line's start, and the line erased.
constexpr const char* kEraseLine = "\r\033[K";

// The one progress line on the terminal, and what keeps its drawing apart from other lines.
std::mutex terminalMutex;
Progress* shownNow = nullptr;

}  // namespace

Progress::Progress(std::string label, std::size_t total, std::string unit, int descriptor)
    : label_(std::move(label)),
      total_(total),
      unit_(std::move(unit)),
      descriptor_(descriptor),
      shown_(::isatty(descriptor) == 1) {
  if (!shown_) return;
  std::lock_guard lock(terminalMutex);
  shownNow = this;
}

Progress::~Progress() {
  std::lock_guard lock(terminalMutex);
  erase();
  if (shownNow == this) shownNow = nullptr;
}

void Progress::update(std::size_t done) {
  std::lock_guard lock(terminalMutex);
  done_ = done;
  draw();
}

void Progress::clear() {
  std::lock_guard lock(terminalMutex);
  erase();
}

void Progress::draw() {
  if (!shown_) return;
  write(kEraseLine + label_ + ": " + std::to_string(done_) + " of " + std::to_string(total_) + " " +
        unit_);
  drawn_ = true;
}

void Progress::erase() {
  if (!drawn_) return;
  write(kEraseLine);
  drawn_ = false;
}

void besideProgress(const std::function<void()>& write) {
  std::lock_guard lock(terminalMutex);
  if (!shownNow || !shownNow->drawn_) return write();
  shownNow->erase();
  write();
  shownNow->draw();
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
