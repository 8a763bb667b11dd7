/*
 * Counts finished tasks to show that wait() covers nested submissions and rethrows a task's
 * failure.
 */
#include "host/support/WorkPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace tests {
namespace {

TEST(WorkPool, RunsEveryTaskAlsoThoseSubmittedFromTasksAndHandsOnTheFirstFailure) {
  std::atomic<int> ran{0};
  host::WorkPool pool(3);
  for (int task = 0; task < 50; ++task)
    pool.submit([&] {
      ++ran;
      pool.submit([&] { ++ran; });
    });
  pool.wait();
  // 50 outer tasks and one nested in each; a lower count means wait() returned too early.
  EXPECT_EQ(ran.load(), 100);

  pool.submit([] { throw std::runtime_error("broken"); });
  pool.submit([&] { ++ran; });
  EXPECT_THROW(pool.wait(), std::runtime_error);
  EXPECT_EQ(ran.load(), 101);
  pool.wait();  // the failure was handed on once
}

}  // namespace
}  // namespace tests
