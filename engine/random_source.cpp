#include <chrono>
#include <random>

#include "engine/drill.h"

namespace mirvalde {

RandomSource clockSeededSource() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  std::mt19937_64 engine(static_cast<std::uint64_t>(now.count()));
  // The top 53 bits scaled by 2^-53: every double of [0, 1) on that grid, and
  // never 1, which generate_canonical does not promise.
  return [engine]() mutable { return static_cast<double>(engine() >> 11) * 0x1p-53; };
}

}  // namespace mirvalde
