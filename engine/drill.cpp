#include "drill.h"

#include <cmath>
#include <limits>
#include <utility>

namespace mirvalde {
namespace {

// The question counter stops at its largest value rather than wrap to a
// negative heading.
void saturatingIncrement(std::int16_t& counter) {
  if (counter < std::numeric_limits<std::int16_t>::max()) ++counter;
}

}  // namespace

std::string_view mark(Verdict verdict) noexcept {
  switch (verdict) {
    case Verdict::Empty:
      return "？";
    case Verdict::Correct:
      return "○";
    case Verdict::Wrong:
      return "×";
  }
  return {};
}

Drill::Drill(std::function<RandomSource()> makeSource)
    : makeSource_(std::move(makeSource)), random_(makeSource_()) {}

void Drill::start() {
  random_ = makeSource_();
  questionNumber_ = 0;
  operandRange_ = initialRange;
}

void Drill::nextQuestion() {
  saturatingIncrement(questionNumber_);
  firstOperand_ = static_cast<float>(drawOperand());
  // Rounds to nearest, ties to even; the value is whole, so nothing changes.
  secondOperand_ = static_cast<std::int16_t>(std::nearbyint(drawOperand()));
  expressionText_ = expression(firstOperand_, secondOperand_);
}

// floor(r * h * 2) - h, all in double: in single precision r * h can round up
// to h for r close to 1, giving h, which lies outside -h ... h-1.
double Drill::drawOperand() {
  const double h = operandRange_;
  return std::floor(random_() * h * 2) - h;
}

Verdict Drill::judge(std::string_view answer) {
  if (answer.empty()) return Verdict::Empty;
  const double sum = static_cast<double>(firstOperand_) + secondOperand_;
  if (readNumber(answer) != sum) return Verdict::Wrong;
  if (operandRange_ < rangeLimit) ++operandRange_;
  return Verdict::Correct;
}

}  // namespace mirvalde
