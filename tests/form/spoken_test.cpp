// The question as a screen reader is told it: every sign and the operation
// in words, since at its usual punctuation levels a screen reader drops
// "+", "＋" and "＝" and the learner would not hear what to add.
#include "spoken.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_source.h"

namespace mirvalde {
namespace {

struct QuestionRow {
  double first;
  double second;
  std::string shown;
  std::string spoken;
};

class SpokenQuestion : public ::testing::TestWithParam<QuestionRow> {};

TEST_P(SpokenQuestion, SaysEverySignAndTheOperationWhileTheScreenShowsTheExpression) {
  const QuestionRow& row = GetParam();
  testing::ScriptedSource source;
  const Drill drill = testing::drillAsking(source, row.first, row.second);
  EXPECT_EQ(drill.expressionText(), row.shown);
  EXPECT_EQ(spokenQuestion(drill), row.spoken);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Operands, SpokenQuestion, ::testing::Values(
    QuestionRow{9, -7, "(+9)＋(-7)＝", "第1問 プラス9 たす マイナス7 は"},
    QuestionRow{-10, 9, "(-10)＋(+9)＝", "第1問 マイナス10 たす プラス9 は"},
    QuestionRow{0, 7, "0＋(+7)＝", "第1問 0 たす プラス7 は"},
    QuestionRow{-4, 0, "(-4)＋0＝", "第1問 マイナス4 たす 0 は"},
    QuestionRow{0, 0, "0＋0＝", "第1問 0 たす 0 は"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });
// clang-format on

// The heading counts on with the questions.
TEST(SpokenQuestionHeading, FollowsTheQuestionNumber) {
  testing::ScriptedSource source;
  Drill drill = testing::drillAsking(source, 1, 2);
  source.queueOperand(-3, drill.operandRange());
  source.queueOperand(-5, drill.operandRange());
  drill.nextQuestion();
  EXPECT_EQ(spokenQuestion(drill), "第2問 マイナス3 たす マイナス5 は");
}

}  // namespace
}  // namespace mirvalde
