#include "spoken.h"

#include <algorithm>
#include <cmath>

namespace mirvalde {
namespace {

// clang-format off
constexpr ControlSpeech speech[] = {
    {Control::Text1,  "答え", ""},
    {Control::Label5, "問題と答えの欄", "式と答えの下に敷いた黄色の帯"},
    {Control::Image1, "正負の数のたし算", "題字: 赤い帯に黒い文字で「正負の数のたし算」"},
    // What the credit strip's picture says, from the version and year the build gives.
    {Control::Image2, "Mirvalde " MIRVALDE_VERSION_SHORT "　© " MIRVALDE_COPYRIGHT_YEAR " Mirvalde 開発チーム",
                      "制作者の表示: 赤い帯に白い文字"},
};
// clang-format on

// What a verdict means, and what the learner should do next, if anything.
struct VerdictWords {
  std::string_view meaning;
  std::string_view advice;
};

VerdictWords wordsFor(Verdict verdict) {
  switch (verdict) {
    case Verdict::Empty:
      return {"未入力", ""};
    case Verdict::Correct:
      return {"正解", ""};
    case Verdict::Wrong:
      return {"不正解", "もう一度"};
  }
  return {};
}

// An addend with its sign said, as a teacher reads it out; zero has none.
// Screen readers drop "+", "＋" and "＝" at their usual punctuation levels.
std::string spokenTerm(double value) {
  const std::string digits = wholeNumberText(static_cast<std::uint32_t>(std::fabs(value)));
  if (value == 0) return digits;
  return (value > 0 ? "プラス" : "マイナス") + digits;
}

}  // namespace

std::span<const ControlSpeech> controlSpeech() noexcept { return speech; }

ControlSpeech speechOf(Control control) noexcept {
  const auto* row =
      std::find_if(std::begin(speech), std::end(speech),
                   [control](const ControlSpeech& s) { return s.control == control; });
  return row == std::end(speech) ? ControlSpeech{control, "", ""} : *row;
}

std::string spokenVerdict(Verdict verdict) {
  const auto [meaning, advice] = wordsFor(verdict);
  std::string spoken(meaning);
  if (!advice.empty()) (spoken += ' ') += advice;
  return spoken;
}

// Only the meaning: the mark says what was judged, not what to do next.
std::string markName(std::optional<Verdict> verdict) {
  if (!verdict) return "未判定";
  return std::string(mark(*verdict)) + ' ' + std::string(wordsFor(*verdict).meaning);
}

std::string spokenQuestion(const Drill& drill) {
  return questionHeading(drill.questionNumber()) + ' ' + spokenTerm(drill.firstOperand()) +
         " たす " + spokenTerm(drill.secondOperand()) + " は";
}

std::string tooLargeText() {
  return wholeNumberText(static_cast<std::uint32_t>(answerLimit)) + " より大きい数は入りません";
}

}  // namespace mirvalde
