#include <chrono>
#include <random>

#include "drill.h"

namespace mirvalde {

RandomSource clockSeededSource() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  std::mt19937_64 engine(static_cast<std::uint64_t>(now.count()));
  return [engine]() mutable { return unitInterval(engine()); };
}

}  // namespace mirvalde
