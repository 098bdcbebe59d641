// The answer box: a borderless line edit that reports its focus changes and
// key presses synchronously, from inside its own event handling, so that a
// handler can take the focus back before anything else runs.
//
// While an input method composes text in the box (pre-edit), keys that would
// move the focus belong to the input method and are not reported, and the
// box's font shrinks so that the answer as shown, composition included,
// stays whole in view.
#pragma once

#include <QLineEdit>

#include "design_table.h"

namespace mirvalde {

/// The most characters the answer box holds: a longer paste is cut here.
inline constexpr int answerBoxMaxLength = design::answerMaxLength;

class AnswerBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit AnswerBox(QWidget* parent = nullptr);

  /// The font the box draws in, and shrinks from where an answer would not fit.
  void setDesignedFont(const QFont& font);

  /// Whether an input method is composing text in the box, not yet committed.
  [[nodiscard]] bool composing() const { return !preedit_.isEmpty(); }
  /// What the box shows: the text with the composition at the cursor.
  [[nodiscard]] QString shownText() const;

 signals:
  /// The box gained the focus from inside the window: a handler, a click or a key.
  void gotFocus();
  /// The box lost the focus to another control of the window.
  void lostFocus();
  /// A key was pressed in the box; it is passed on to the line edit afterwards.
  void keyPressed(QKeyEvent* event);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void commitComposition();
  void fitFont();

  QString preedit_;
  QFont designedFont_;
};

}  // namespace mirvalde
