// A random source that hands the drill exact values of r, in order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "drill.h"

namespace mirvalde::testing {

class ScriptedSource {
 public:
  /// Queues the r that draws `value` when the range is h.
  void queueOperand(double value, double h) { queue((value + h + 0.5) / (2 * h)); }
  void queue(double r) { values_->push_back(r); }

  /// A factory for Drill: every start gets a source reading the same queue.
  [[nodiscard]] std::function<RandomSource()> factory() const {
    return [values = values_, next = next_] {
      return [values, next] { return values->at((*next)++); };
    };
  }

 private:
  std::shared_ptr<std::vector<double>> values_ = std::make_shared<std::vector<double>>();
  std::shared_ptr<std::size_t> next_ = std::make_shared<std::size_t>(0);
};

/// Every addend 3 while the range is 10, 11 or 12 (two right answers and
/// no more): every question reads (+3)＋(+3)＝, and its sum is 6, never 0.
[[nodiscard]] inline std::function<RandomSource()> everyAddendThree() {
  return [] { return [] { return 0.66; }; };
}

/// Addends +3 and -3, in turn, while the range is 10, 11 or 12: every
/// question reads (+3)＋(-3)＝, and its sum is 0.
[[nodiscard]] inline std::function<RandomSource()> everySumZero() {
  return [] { return [second = false]() mutable { return (second = !second) ? 0.66 : 0.38; }; };
}

/// A drill started on a scripted source, posing one question first + second.
inline Drill drillAsking(ScriptedSource& source, double first, double second) {
  Drill drill(source.factory());
  drill.start();
  source.queueOperand(first, drill.operandRange());
  source.queueOperand(second, drill.operandRange());
  drill.nextQuestion();
  return drill;
}

}  // namespace mirvalde::testing
