#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

// The system's random source (the kernel's getrandom).
namespace systemRandom {
std::uint64_t next();
// A uniformly random index in [0, count), without modulo bias. `count` must be positive.
std::size_t uniformIndex(std::size_t count);
}  // namespace systemRandom

}  // namespace foundation
