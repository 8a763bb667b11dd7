#pragma once

#include <cstdint>

namespace tovel::assets {

// Pseudo-random numbers from a fixed seed (splitmix64), so every run draws the same pictures.
// The standard library's distributions are left alone: their output differs between libraries.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in [low, high).
  double between(double low, double high) {
    const double unit = double(next() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
  }

 private:
  std::uint64_t state_;
};

}  // namespace tovel::assets
