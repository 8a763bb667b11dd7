#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

// The system's random source: the kernel's getrandom, or, once seeded, a generator the seed
// starts, so that a host can ask for the same picks again.
namespace systemRandom {
std::uint64_t next();
// From now on every draw comes from a generator started at `seed`; seeding again restarts it.
void seed(std::uint64_t seed);
// A uniformly random index in [0, count), without modulo bias. `count` must be positive.
std::size_t uniformIndex(std::size_t count);
}  // namespace systemRandom

}  // namespace foundation
