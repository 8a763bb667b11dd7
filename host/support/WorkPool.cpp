/*
 * Runs queued tasks on a fixed set of threads. submit() queues a task and wakes one worker; work()
 * runs it with mutex_ released, so tasks run side by side and may submit more. The pool is idle
 * when the queue is empty and running_ is zero, which wait() and the destructor both wait for.
 */
#include "host/support/WorkPool.h"

#include <sched.h>

#include <algorithm>
#include <utility>

namespace host {

WorkPool::WorkPool(std::size_t threads) {
  // With no thread at all, a submitted task would never run and wait() would never return.
  threads = std::max<std::size_t>(threads, 1);
  threads_.reserve(threads);
  for (std::size_t index = 0; index < threads; ++index) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

// The cores this process may run on, which a CPU set or container may make fewer than the
// machine has.
std::size_t WorkPool::defaultThreadCount() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
    return std::size_t(CPU_COUNT(&cores));
  return std::max(1u, std::thread::hardware_concurrency());
}

void WorkPool::submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

// Not to be called from inside a task: that task counts in running_, so the pool could not become
// idle.
void WorkPool::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
  // Taking the failure out leaves the pool usable for a next batch.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WorkPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    ++running_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      task();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && !failure_) failure_ = failure;
    --running_;
    if (tasks_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace host
