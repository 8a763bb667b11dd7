#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

// A few threads that run what they are given, as many as the machine has cores unless told;
// the drawing commands draw their pictures on it. Tasks may be submitted from any thread, also
// from inside a task.
class WorkPool {
 public:
  explicit WorkPool(std::size_t threads = defaultThreadCount());
  // Waits for what is still queued; an exception no one waited for is dropped.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  static std::size_t defaultThreadCount();

  void submit(std::function<void()> task);
  // Returns once every task submitted so far has run; rethrows the first exception one threw.
  void wait();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
};

}  // namespace host
