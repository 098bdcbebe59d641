/*
 * Checks the drill engine: start resets the question counter and range, each nextQuestion draws
 * two addends and counts the question, and each Correct verdict widens the range by one up to
 * rangeLimit. Sources here are either a ScriptedSource, whose queue must be filled before every
 * nextQuestion, or lambdas returning a fixed or captured r, so the drawn addends are known. The
 * free helpers expression, wholeNumberText and questionHeading are checked on their text alone.
 */
#include "drill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#include "scripted_source.h"

namespace mirvalde {
namespace {

using testing::drillAsking;
using testing::ScriptedSource;

// Before the first nextQuestion nothing has been drawn, so the heading reads question 0 and the
// expression is empty.
TEST(DrillTest, StartsAtQuestionZeroWithRangeTen) {
  ScriptedSource source;
  Drill drill(source.factory());
  drill.start();
  EXPECT_EQ(drill.questionNumber(), 0);
  EXPECT_EQ(drill.operandRange(), 10);
  EXPECT_EQ(questionHeading(drill.questionNumber()), "第0問");
  EXPECT_EQ(drill.expressionText(), "");
}

// The factory counts its calls, which shows that start asks it for a new source each time. An r of
// 0.99 draws 9 at range 10, so 18 is right and widens the range to 11, and start then puts it back
// to 10.
TEST(DrillTest, StartReseedsAndBeginsAgain) {
  int sourcesMade = 0;
  Drill drill([&] {
    ++sourcesMade;
    return [] { return 0.99; };
  });
  drill.start();
  drill.nextQuestion();
  ASSERT_EQ(drill.judge("18"), Verdict::Correct);
  const int before = sourcesMade;
  drill.start();
  EXPECT_EQ(sourcesMade, before + 1);
  EXPECT_EQ(drill.questionNumber(), 0);
  EXPECT_EQ(drill.operandRange(), 10);
}

// Each question takes two queued values, one per addend. ScriptedSource reads them with at(), so a
// question whose values were not queued throws std::out_of_range.
TEST(DrillTest, EachQuestionIsCountedAndHeaded) {
  ScriptedSource source;
  Drill drill(source.factory());
  drill.start();
  for (int n = 1; n <= 12; ++n) {
    source.queueOperand(1, 10);
    source.queueOperand(2, 10);
    drill.nextQuestion();
    EXPECT_EQ(drill.questionNumber(), n);
  }
  EXPECT_EQ(questionHeading(drill.questionNumber()), "第12問");
  EXPECT_EQ(questionHeading(1), "第1問");
}

struct ExpressionCase {
  double first;
  double second;
  const char* text;
};

// Names the case after its addends, so the test's name is the same in every build.
std::ostream& operator<<(std::ostream& out, const ExpressionCase& c) {
  return out << c.first << " + " << c.second;
}

class ExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

// drillAsking queues each addend's r for range 10, the range the drill has just after start, so
// the operands are exactly those of the case.
TEST_P(ExpressionTest, ShowsSignsInBracketsAndZeroBare) {
  const auto& c = GetParam();
  ScriptedSource source;
  const Drill drill = drillAsking(source, c.first, c.second);
  EXPECT_EQ(drill.firstOperand(), c.first);
  EXPECT_EQ(drill.secondOperand(), c.second);
  EXPECT_EQ(drill.expressionText(), c.text);
}

// The cases cover both ends of range 10, -10 and 9, and zero in either place or in both.
INSTANTIATE_TEST_SUITE_P(Table, ExpressionTest,
                         ::testing::Values(ExpressionCase{3, -5, "(+3)＋(-5)＝"},
                                           ExpressionCase{-10, 9, "(-10)＋(+9)＝"},
                                           ExpressionCase{0, 7, "0＋(+7)＝"},
                                           ExpressionCase{-4, 0, "(-4)＋0＝"},
                                           ExpressionCase{0, 0, "0＋0＝"},
                                           ExpressionCase{9, -10, "(+9)＋(-10)＝"}));

// Called directly, past any range the drill reaches: values as large as 32767 still print as
// digits, with no exponent or decimal point.
TEST(ExpressionTest, WidestOperandsPrintAsPlainDigits) {
  EXPECT_EQ(expression(-32767.0f, -32767), "(-32767)＋(-32767)＝");
  EXPECT_EQ(expression(32766.0f, 1234), "(+32766)＋(+1234)＝");
}

// No sign, padding or separators, up to the largest 16-bit value.
TEST(WholeNumberTextTest, DigitsOnly) {
  EXPECT_EQ(wholeNumberText(0), "0");
  EXPECT_EQ(wholeNumberText(7), "7");
  EXPECT_EQ(wholeNumberText(10), "10");
  EXPECT_EQ(wholeNumberText(123), "123");
  EXPECT_EQ(wholeNumberText(32767), "32767");
}

// Draws many questions from the freshly seeded source and collects every addend.
std::set<double> addendsOverManyQuestions(Drill& drill) {
  // 5000 questions give 10000 addends. If each of 20 values is equally likely, the chance that any
  // one is missed by all of them is (19/20)^10000, so every value of the range should appear.
  std::set<double> seen;
  for (int i = 0; i < 5000; ++i) {
    drill.nextQuestion();
    seen.insert(drill.firstOperand());
    seen.insert(drill.secondOperand());
    EXPECT_EQ(drill.firstOperand(), std::floor(drill.firstOperand()));
  }
  return seen;
}

// At range 10 the addends run from -10 to 9, which is 20 values, and 10 is never drawn.
TEST(DrawTest, AddendsCoverMinusTenToNineAndNeverTen) {
  Drill drill;
  drill.start();
  const auto seen = addendsOverManyQuestions(drill);
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(*seen.begin(), -10);
  EXPECT_EQ(*seen.rbegin(), 9);
}

TEST(DrawTest, OneCorrectAnswerWidensToMinusElevenToTen) {
  Drill drill;
  drill.start();
  drill.nextQuestion();
  const double sum = drill.firstOperand() + drill.secondOperand();
  // Answering the shown sum widens the range from 10 to 11, which gives 22 values from -11 to 10.
  ASSERT_EQ(drill.judge(std::to_string(static_cast<int>(sum))), Verdict::Correct);
  ASSERT_EQ(drill.operandRange(), 11);
  const auto seen = addendsOverManyQuestions(drill);
  EXPECT_EQ(seen.size(), 22u);
  EXPECT_EQ(*seen.begin(), -11);
  EXPECT_EQ(*seen.rbegin(), 10);
}

// r = 0 gives -h; r just below 1 gives h - 1, never h, at every range the
// drill can reach, for the largest double and the largest float below 1.
TEST(DrawTest, EndsOfTheUnitIntervalGiveEndsOfTheRange) {
  const double almostOne = std::nextafter(1.0, 0.0);
  const double almostOneFloat = std::nextafter(1.0f, 0.0f);
  double r = 0;
  Drill drill([&] { return [&] { return r; }; });
  drill.start();
  // Each pass ends on a right answer to (-h)+(-h), which widens the range to h + 1 for the check
  // at the top of the next pass.
  for (int h = 10; h <= rangeLimit; ++h) {
    ASSERT_EQ(drill.operandRange(), h);
    // nextafter(1.0f, 0.0f) widened to double is the largest float below 1. Both values must draw
    // h - 1, not h.
    for (double top : {almostOne, almostOneFloat}) {
      r = top;
      drill.nextQuestion();
      ASSERT_EQ(drill.firstOperand(), h - 1) << "h = " << h;
      ASSERT_EQ(drill.secondOperand(), h - 1) << "h = " << h;
    }
    r = 0;
    drill.nextQuestion();
    ASSERT_EQ(drill.firstOperand(), -h);
    ASSERT_EQ(drill.secondOperand(), -h);
    ASSERT_EQ(drill.judge(std::to_string(-2 * h)), Verdict::Correct);
  }
}

TEST(DrawTest, FreshSourceStaysInUnitIntervalAndDiffersEachTime) {
  // Two sources made one after the other must stay in [0, 1) and differ at least once in 10000
  // draws; only the first source's values are range-checked.
  auto first = freshlySeededSource();
  auto second = freshlySeededSource();
  bool differ = false;
  for (int i = 0; i < 10000; ++i) {
    const double a = first();
    const double b = second();
    ASSERT_GE(a, 0.0);
    ASSERT_LT(a, 1.0);
    differ = differ || a != b;
  }
  EXPECT_TRUE(differ);
}

// Every right answer up to the limit widens the range, and none after it: the
// largest and the smallest sum at the limit both pass the answer box's rule.
TEST(LimitsTest, RangeStopsWhereEverySumCanBeEntered) {
  double r = 0;
  Drill drill([&] { return [&] { return r; }; });
  drill.start();
  for (int right = 1; right <= 2 * rangeLimit; ++right) {
    // Odd answers use r just below 1, giving (h-1)+(h-1), and even ones use r = 0, giving
    // (-h)+(-h), so both the largest and the smallest sum at each range are posed.
    r = right % 2 ? std::nextafter(1.0, 0.0) : 0.0;
    drill.nextQuestion();
    const double sum = drill.firstOperand() + drill.secondOperand();
    ASSERT_LE(readNumber(std::to_string(static_cast<int>(sum))), answerLimit) << sum;
    ASSERT_EQ(drill.judge(std::to_string(static_cast<int>(sum))), Verdict::Correct);
    ASSERT_EQ(drill.operandRange(), std::min(10 + right, int{rangeLimit}));
  }
  // 2 * rangeLimit is even, so the last question drew r = 0 at the limit, and the text shows that
  // the limit is 500.
  EXPECT_EQ(drill.expressionText(), "(-500)＋(-500)＝");
  r = std::nextafter(1.0, 0.0);
  drill.nextQuestion();
  EXPECT_EQ(drill.expressionText(), "(+499)＋(+499)＝");
  EXPECT_EQ(drill.judge("998"), Verdict::Correct);
  EXPECT_EQ(drill.operandRange(), rangeLimit);
}

TEST(LimitsTest, QuestionCounterStopsAt32767AndJudgingGoesOn) {
  // Every draw is 0, so each question is (-h)+(-h) and twice the first addend is the right answer,
  // which widens the range on the way to rangeLimit.
  Drill drill([] { return [] { return 0.0; }; });
  drill.start();
  // The counter is held at the largest 16-bit value, and 100 questions past it check that it stays
  // there.
  constexpr int max = std::numeric_limits<std::int16_t>::max();
  for (int i = 0; i < max + 100; ++i) {
    drill.nextQuestion();
    drill.judge(std::to_string(2 * static_cast<int>(drill.firstOperand())));
  }
  EXPECT_EQ(drill.questionNumber(), max);
  EXPECT_EQ(drill.operandRange(), rangeLimit);
  EXPECT_EQ(questionHeading(drill.questionNumber()), "第32767問");
  EXPECT_EQ(drill.expressionText(), "(-500)＋(-500)＝");
  // Judging still works with the counter held: a wrong number, an empty text and the right sum
  // -1000 each get their verdict.
  EXPECT_EQ(drill.judge("1"), Verdict::Wrong);
  EXPECT_EQ(drill.judge(""), Verdict::Empty);
  EXPECT_EQ(drill.judge("-1000"), Verdict::Correct);
  drill.nextQuestion();
  EXPECT_EQ(drill.questionNumber(), max);
  EXPECT_EQ(drill.firstOperand(), -rangeLimit);
}

}  // namespace
}  // namespace mirvalde
