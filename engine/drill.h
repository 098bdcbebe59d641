// The drill: question counter, operand range, the two addends, the expression
// text, the reading of an answer and the verdict. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mirvalde {

/// Yields pseudo-random values r with 0 <= r < 1, never 1 itself.
using RandomSource = std::function<double()>;

/// A value of [0, 1) from a 64-bit draw: its top 53 bits scaled by 2^-53,
/// every double of that grid and never 1, which generate_canonical does not
/// promise.
[[nodiscard]] constexpr double unitInterval(std::uint64_t bits) noexcept {
  return static_cast<double>(bits >> 11) * 0x1p-53;
}

/// A source seeded afresh from the system's entropy and the wall clock.
[[nodiscard]] RandomSource freshlySeededSource();

enum class Verdict { Empty, Correct, Wrong };

/// The mark shown for a verdict: "？" (Empty), "○" (Correct) or "×" (Wrong).
[[nodiscard]] std::string_view mark(Verdict verdict) noexcept;

/// Answers that read above this are kept out of the answer box.
inline constexpr double answerLimit = 999;

/// The range stops growing here: the widest h whose sums, -2h ... 2h-2, can
/// all be entered. One step more and a right answer could be kept out of the
/// box, leaving the learner no way on to the next question.
inline constexpr std::int16_t rangeLimit = 500;
static_assert(2 * (rangeLimit - 1) <= answerLimit && 2 * rangeLimit > answerLimit);

/// The value of the number at the start of `text`, 0 when there is none.
/// Independent of the process locale; full-width forms read as narrow ones.
[[nodiscard]] double readNumber(std::string_view text);

/// The decimal digits of n: no sign, blank, decimal point or grouping.
[[nodiscard]] std::string wholeNumberText(std::uint32_t n);

/// "第" n "問", the heading of question n (n >= 0).
[[nodiscard]] std::string questionHeading(std::int16_t number);

/// The expression of a question, such as (+3)＋(-5)＝ or 0＋(+7)＝.
[[nodiscard]] std::string expression(float firstOperand, std::int16_t secondOperand);

class Drill {
 public:
  static constexpr std::int16_t initialRange = 10;

  /// `makeSource` is called by every `start` for a freshly seeded source.
  explicit Drill(std::function<RandomSource()> makeSource = freshlySeededSource);

  /// Reseeds the random source; back to question 0 with the range at 10.
  void start();
  /// Counts the question and draws both addends from -h ... h-1.
  void nextQuestion();
  /// Judges an answer to the current question; widens the range on Correct
  /// only, up to `rangeLimit`.
  Verdict judge(std::string_view answer);

  [[nodiscard]] std::int16_t questionNumber() const noexcept { return questionNumber_; }
  [[nodiscard]] std::int16_t operandRange() const noexcept { return operandRange_; }
  [[nodiscard]] float firstOperand() const noexcept { return firstOperand_; }
  [[nodiscard]] std::int16_t secondOperand() const noexcept { return secondOperand_; }
  [[nodiscard]] const std::string& expressionText() const noexcept { return expressionText_; }

 private:
  double drawOperand();

  std::int16_t questionNumber_ = 0;
  std::int16_t operandRange_ = initialRange;
  float firstOperand_ = 0;
  std::int16_t secondOperand_ = 0;
  std::string expressionText_;

  std::function<RandomSource()> makeSource_;
  RandomSource random_;
};

}  // namespace mirvalde
