// What a screen reader finds in Form1 beyond what the controls say of
// themselves: names, descriptions and roles as one table, and the words that
// tell a learner who cannot see the window what has just happened.
#pragma once

#include <QString>
#include <optional>

#include "engine/drill.h"

class QWidget;

namespace mirvalde {

/// Accessible roles, names and descriptions of every control named in the
/// table, found among the children of `form` by object name.
void applyAccessibility(QWidget* form);

/// A verdict by its meaning, as spoken: "正解", "不正解 もう一度" or "未入力".
[[nodiscard]] QString spokenVerdict(Verdict verdict);

/// The mark label's accessible name: the mark and its meaning, such as
/// "○ 正解"; "未判定" while no mark is shown.
[[nodiscard]] QString markName(std::optional<Verdict> verdict);

/// What the answer box says when it takes the focus back from an answer
/// above the limit.
[[nodiscard]] QString tooLargeText();

/// Reports the focus on `control` to assistive technology once more, after
/// the event now being handled. A focus move taken back from inside Qt's own
/// focus change is reported in the wrong order: the control that held the
/// focus for a moment comes last, and a screen reader announces it.
void reannounceFocus(QWidget* control);

}  // namespace mirvalde
