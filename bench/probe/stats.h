// Medians and the printing of figures.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace probe {

// The list is taken by value, so sorting leaves the caller's list alone. An even count averages
// the two middle values, so {1,3,5,7} gives 4.
[[nodiscard]] inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// An empty list gives 0, as median does.
[[nodiscard]] inline double worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace probe
