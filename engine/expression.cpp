#include <cmath>
#include <string>

#include "drill.h"

namespace mirvalde {
namespace {

// A non-zero addend stands in brackets with its sign, (+3) or (-5); zero is a bare 0.
void appendTerm(std::string& text, double value) {
  if (value != 0) text += value > 0 ? "(+" : "(-";
  text += wholeNumberText(static_cast<std::uint32_t>(std::fabs(value)));
  if (value != 0) text += ')';
}

}  // namespace

std::string wholeNumberText(std::uint32_t n) { return std::to_string(n); }

std::string questionHeading(std::int16_t number) {
  return "第" + wholeNumberText(static_cast<std::uint32_t>(number)) + "問";
}

std::string expression(float firstOperand, std::int16_t secondOperand) {
  std::string text;
  appendTerm(text, firstOperand);
  text += "＋";
  appendTerm(text, secondOperand);
  text += "＝";
  return text;
}

}  // namespace mirvalde
