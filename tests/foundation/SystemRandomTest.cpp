#include "platform/foundation/SystemRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tests {
namespace {

using namespace foundation;

TEST(SystemRandom, UniformIndexStaysInsideItsRange) {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  // A count of one leaves only 0; powers of two need no rejection; just above 2^63 about half of
  // all draws are rejected.
  const std::size_t counts[] = {
      1, 2, 3, 9, 1000, std::size_t(1) << 32, (std::size_t(1) << 63) + 1, kMax - 1, kMax};
  for (std::size_t count : counts)
    for (int draw = 0; draw < 200; ++draw) ASSERT_LT(systemRandom::uniformIndex(count), count);
}

TEST(SystemRandom, UniformIndexRefusesAnEmptyRange) {
  EXPECT_THROW(systemRandom::uniformIndex(0), std::invalid_argument);
}

TEST(SystemRandom, EveryIndexComesUpAboutEquallyOften) {
  constexpr std::size_t kCount = 9;
  constexpr int kDraws = 90'000;
  std::array<int, kCount> seen{};
  for (int draw = 0; draw < kDraws; ++draw) ++seen[systemRandom::uniformIndex(kCount)];

  // Hoeffding: P(|seen - draws/9| >= t) <= 2 exp(-2 t^2 / draws) for each index. With t = 900
  // that is below 3e-8, so over all nine a sound source fails this less than once in 1e6 runs.
  constexpr double kExpected = double(kDraws) / kCount;
  constexpr double kTolerance = 900;
  ASSERT_LT(kCount * 2 * std::exp(-2 * kTolerance * kTolerance / kDraws), 1e-6);
  for (std::size_t index = 0; index < kCount; ++index)
    EXPECT_NEAR(seen[index], kExpected, kTolerance) << "index " << index;
}

// Seeding lasts for the process; the tests above hold for a seeded generator too.
TEST(SystemRandom, ASeedRestartsTheSameDrawsAndAnotherSeedDrawsOthers) {
  auto draws = [](std::uint64_t seed) {
    systemRandom::seed(seed);
    std::array<std::size_t, 8> picks{};
    for (auto& pick : picks) pick = systemRandom::uniformIndex(1000);
    return picks;
  };
  const auto first = draws(42);
  EXPECT_EQ(draws(42), first);
  EXPECT_NE(draws(43), first);
  // The standard fixes the generator's output, so a seed picks alike with every compiler.
  systemRandom::seed(5489);
  EXPECT_EQ(systemRandom::next(), 14514284786278117030u);
}

}  // namespace
}  // namespace tests
