/*
 * Adds up pictures expected and done under one mutex, and creates the line when the last share
 * arrives.
 */
#include "host/output/DrawingProgress.h"

#include "host/output/Say.h"

namespace host {

DrawingProgress::DrawingProgress(std::string label, std::size_t shares)
    : label_(std::move(label)), sharesLeft_(shares) {}

void DrawingProgress::expect(std::size_t pictures) {
  std::lock_guard lock(mutex_);
  total_ += pictures;
  // With 2 shares, the first call leaves 1 and returns, and the second leaves 0 and goes on. The
  // zero test keeps a later call from wrapping the unsigned count.
  if (sharesLeft_ == 0 || --sharesLeft_ > 0) return;
  progress_.emplace(label_, total_, "pictures");
  if (done_ > 0) progress_->update(done_);
}

void DrawingProgress::pictureDone(const std::optional<std::string>& line) {
  std::lock_guard lock(mutex_);
  ++done_;
  if (line) say(*line);
  if (progress_) progress_->update(done_);
}

void DrawingProgress::finish() {
  std::lock_guard lock(mutex_);
  progress_.reset();
}

}  // namespace host
