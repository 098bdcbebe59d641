/*
 * Checks judge on single questions at range 10. The verdict is Correct when the answer's leading
 * number equals the sum, Wrong when it does not, and Empty only for an empty text. A Correct
 * verdict widens the range from 10 to 11 and any other verdict leaves it. No verdict changes the
 * question number, the addends or the expression, so the learner can try again.
 */
#include <gtest/gtest.h>

#include <string>

#include "drill.h"
#include "printable.h"
#include "scripted_source.h"

namespace mirvalde {
namespace {

using testing::drillAsking;
using testing::ScriptedSource;

struct JudgeCase {
  double first;
  double second;
  std::string answer;
  Verdict verdict;
};

// printable quotes the answer and escapes stray bytes, so each case's name stays short and
// readable.
std::ostream& operator<<(std::ostream& out, const JudgeCase& c) {
  return out << c.first << " + " << c.second << " answered " << testing::printable(c.answer);
}

class JudgeTest : public ::testing::TestWithParam<JudgeCase> {};

// The range grows by one exactly on Correct; the question itself never changes.
TEST_P(JudgeTest, VerdictAndRange) {
  const auto& c = GetParam();
  ScriptedSource source;
  // drillAsking poses question 1 at range 10.
  Drill drill = drillAsking(source, c.first, c.second);
  const std::string expression = drill.expressionText();

  EXPECT_EQ(drill.judge(c.answer), c.verdict);
  EXPECT_EQ(drill.operandRange(), c.verdict == Verdict::Correct ? 11 : 10);
  EXPECT_EQ(drill.questionNumber(), 1);
  EXPECT_EQ(drill.firstOperand(), c.first);
  EXPECT_EQ(drill.secondOperand(), c.second);
  EXPECT_EQ(drill.expressionText(), expression);
}

// Text after the number is ignored, so 7abc is right. A lone blank reads 0, so it is wrong for a
// sum of 7, while the empty text is Empty rather than Wrong.
INSTANTIATE_TEST_SUITE_P(
    SumSeven, JudgeTest,
    ::testing::Values(
        JudgeCase{3, 4, "7", Verdict::Correct}, JudgeCase{3, 4, "+7", Verdict::Correct},
        JudgeCase{3, 4, "07", Verdict::Correct}, JudgeCase{3, 4, "7.0", Verdict::Correct},
        JudgeCase{3, 4, " 7", Verdict::Correct}, JudgeCase{3, 4, "7abc", Verdict::Correct},
        JudgeCase{3, 4, "７", Verdict::Correct}, JudgeCase{3, 4, "7.5", Verdict::Wrong},
        JudgeCase{3, 4, "-7", Verdict::Wrong}, JudgeCase{3, 4, "abc", Verdict::Wrong},
        JudgeCase{3, 4, " ", Verdict::Wrong}, JudgeCase{3, 4, "", Verdict::Empty}));

// The sum 2 is positive, so +2 and 2.0 match it and -2 does not.
INSTANTIATE_TEST_SUITE_P(MinusThreePlusFive, JudgeTest,
                         ::testing::Values(JudgeCase{-3, 5, "2", Verdict::Correct},
                                           JudgeCase{-3, 5, "+2", Verdict::Correct},
                                           JudgeCase{-3, 5, "2.0", Verdict::Correct},
                                           JudgeCase{-3, 5, "02", Verdict::Correct},
                                           JudgeCase{-3, 5, "-2", Verdict::Wrong},
                                           JudgeCase{-3, 5, "3", Verdict::Wrong},
                                           JudgeCase{-3, 5, "2.5", Verdict::Wrong}));

// A text that does not begin with a number, or a lone blank or sign, reads 0.
INSTANTIATE_TEST_SUITE_P(SumZero, JudgeTest,
                         ::testing::Values(JudgeCase{0, 0, "abc", Verdict::Correct},
                                           JudgeCase{0, 0, " ", Verdict::Correct},
                                           JudgeCase{3, -3, "abc", Verdict::Correct},
                                           JudgeCase{3, -3, "-", Verdict::Correct},
                                           JudgeCase{3, -3, "0", Verdict::Correct},
                                           JudgeCase{3, -3, "", Verdict::Empty}));

// What input methods commit: full-width digits after a minus sign, a long
// vowel mark or a hyphen.
INSTANTIATE_TEST_SUITE_P(SumMinusSevenTyped, JudgeTest,
                         ::testing::Values(JudgeCase{-3, -4, "−７", Verdict::Correct},
                                           JudgeCase{-3, -4, "－７", Verdict::Correct},
                                           JudgeCase{-3, -4, "ｰ７", Verdict::Correct},
                                           JudgeCase{-3, -4, "\u2010７", Verdict::Correct},
                                           JudgeCase{-3, -4, "\u2011７", Verdict::Correct},
                                           JudgeCase{-3, -4, "７", Verdict::Wrong}));

// A 1 followed by 400 zeros reads as infinity, so it never matches 18 or -20. The last literal is
// split because a hex escape would take the 7 as a further digit. A leading byte that is not UTF-8
// makes the text read 0.
INSTANTIATE_TEST_SUITE_P(
    OutOfReach, JudgeTest,
    ::testing::Values(JudgeCase{9, 9, "1" + std::string(400, '0'), Verdict::Wrong},
                      JudgeCase{-10, -10, "-1" + std::string(400, '0'), Verdict::Wrong},
                      JudgeCase{3, 4, "7\xff", Verdict::Correct},
                      JudgeCase{3, 4,
                                "\xff"
                                "7",
                                Verdict::Wrong}));

// Five failed tries, one of them empty, leave question 1 open at range 10, and the right answer
// after them still counts and widens the range.
TEST(JudgeTest, WrongAttemptsLeaveTheQuestionOpen) {
  ScriptedSource source;
  Drill drill = drillAsking(source, -3, 5);
  for (const char* answer : {"8", "", "-2", " ", "x"}) drill.judge(answer);
  EXPECT_EQ(drill.questionNumber(), 1);
  EXPECT_EQ(drill.operandRange(), 10);
  EXPECT_EQ(drill.expressionText(), "(-3)＋(+5)＝");
  EXPECT_EQ(drill.judge("2"), Verdict::Correct);
  EXPECT_EQ(drill.operandRange(), 11);
}

// Each verdict has its own mark.
TEST(JudgeTest, MarksOfTheVerdicts) {
  EXPECT_EQ(mark(Verdict::Empty), "？");
  EXPECT_EQ(mark(Verdict::Correct), "○");
  EXPECT_EQ(mark(Verdict::Wrong), "×");
}

}  // namespace
}  // namespace mirvalde
