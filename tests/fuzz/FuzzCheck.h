#pragma once

#include <cstdio>
#include <cstdlib>

namespace tests {

// A broken promise of the code under test: libFuzzer records the input that led here.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

}  // namespace tests
