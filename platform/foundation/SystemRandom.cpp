#include "platform/foundation/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>

namespace foundation::systemRandom {
namespace {

// The standard fixes mt19937_64's output for a seed, so a seed picks the same on every machine.
struct Seeded {
  std::mutex mutex;
  std::optional<std::mt19937_64> generator;
};

Seeded& seeded() {
  static Seeded instance;
  return instance;
}

std::optional<std::uint64_t> seededDraw() {
  Seeded& state = seeded();
  std::lock_guard lock(state.mutex);
  if (!state.generator) return std::nullopt;
  return (*state.generator)();
}

}  // namespace

void seed(std::uint64_t seed) {
  Seeded& state = seeded();
  std::lock_guard lock(state.mutex);
  state.generator.emplace(seed);
}

std::uint64_t next() {
  if (auto draw = seededDraw()) return *draw;
  std::uint64_t value = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  std::size_t filled = 0;
  while (filled < sizeof value) {
    ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system random source is unavailable");
    }
    filled += std::size_t(got);
  }
  return value;
}

std::size_t uniformIndex(std::size_t count) {
  if (count == 0) throw std::invalid_argument("uniformIndex needs a positive count");
  // Reject the top partial block of 2^64 so every index has the same number of preimages.
  const std::uint64_t bound = std::uint64_t(count);
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound + 1) % bound;
  std::uint64_t draw = 0;
  do {
    draw = next();
  } while (draw > limit);
  return std::size_t(draw % bound);
}

}  // namespace foundation::systemRandom
