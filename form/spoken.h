// What a screen reader is told of Form1: names and descriptions of the
// controls that do not name themselves, and the words for what has just
// happened, for a learner who cannot see the window.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "controls.h"
#include "drill.h"

namespace mirvalde {

struct ControlSpeech {
  Control control;
  // Empty where the control's own text names it: a fixed name on a label
  // would hide the text it shows.
  std::string_view name;
  std::string_view description;
};

/// Names and descriptions of the controls that need them (the form is named by its caption).
[[nodiscard]] std::span<const ControlSpeech> controlSpeech() noexcept;

/// The words for a control: its row of the table, or an empty one.
[[nodiscard]] ControlSpeech speechOf(Control control) noexcept;

/// A verdict by its meaning, as spoken: "正解", "不正解 もう一度" or "未入力".
[[nodiscard]] std::string spokenVerdict(Verdict verdict);

/// The mark label's spoken name: the mark and its meaning, such as "○ 正解";
/// "未判定" while no mark is shown.
[[nodiscard]] std::string markName(std::optional<Verdict> verdict);

/// The question in words, whatever a screen reader's punctuation level:
/// "第1問 プラス9 たす マイナス7 は" for (+9)＋(-7)＝ as question 1, "第2問 0 たす プラス7
/// は" for 0＋(+7)＝ as question 2.
[[nodiscard]] std::string spokenQuestion(const Drill& drill);

/// Why the answer box kept the focus and emptied itself.
[[nodiscard]] std::string tooLargeText();

}  // namespace mirvalde
