#include <array>
#include <chrono>
#include <cstdint>
#include <random>

#include "drill.h"

namespace mirvalde {

// The operating system's entropy (in a browser, crypto.getRandomValues) and
// the wall clock, both: a class of identical machines started at the same
// moment, or a page whose only clock counts from its own loading, must not
// share a drill. A seed repeats only where both repeat.
RandomSource freshlySeededSource() {
  std::random_device entropy;
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  const auto clock = static_cast<std::uint64_t>(now);
  std::array<std::uint32_t, 6> words{entropy(),
                                     entropy(),
                                     entropy(),
                                     entropy(),
                                     static_cast<std::uint32_t>(clock),
                                     static_cast<std::uint32_t>(clock >> 32)};
  std::seed_seq seed(words.begin(), words.end());
  std::mt19937_64 engine(seed);
  return [engine]() mutable { return unitInterval(engine()); };
}

}  // namespace mirvalde
