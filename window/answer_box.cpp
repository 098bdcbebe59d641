#include "window/answer_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <limits>

namespace mirvalde {
namespace {

// Switching to another application and back, or opening the box's own context
// menu or an input-method popup, moves the focus too; those are not moves
// between the window's controls and must not erase or hold back an answer.
bool movedWithinWindow(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return true;
  }
}

}  // namespace

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent) {
  // A line edit stops at 32767 characters unless told otherwise.
  setMaxLength(std::numeric_limits<int>::max());
}

void AnswerBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (movedWithinWindow(event->reason())) emit gotFocus();
}

void AnswerBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (movedWithinWindow(event->reason())) emit lostFocus();
}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event);
  QLineEdit::keyPressEvent(event);
}

}  // namespace mirvalde
