// The answer box: a borderless line edit that reports its focus changes and
// key presses synchronously, from inside its own event handling, so that a
// handler can take the focus back before anything else runs.
#pragma once

#include <QLineEdit>

namespace mirvalde {

class AnswerBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit AnswerBox(QWidget* parent = nullptr);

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
};

}  // namespace mirvalde
