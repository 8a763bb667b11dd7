#pragma once

#include <chrono>

namespace host::render::engine {

// The time one picture may take to draw. The archive's bounds keep an ordinary view far below
// it; a view that still runs past it is refused, never drawn for minutes or cut short into a
// picture that looks finished.
class DrawingBudget {
 public:
  static constexpr std::chrono::seconds kLimit{20};

  DrawingBudget();

  // Throws RenderError once the limit has passed since the budget was made.
  void check() const;

 private:
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace host::render::engine
