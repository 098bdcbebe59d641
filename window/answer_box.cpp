#include "answer_box.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "design.h"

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

// A line edit keeps this much room between its text and its edges, besides
// its text margins, and one pixel for the cursor after the last character.
constexpr int lineEditMargin = 2;
constexpr int cursorWidth = 1;

}  // namespace

AnswerBox::AnswerBox(QWidget* parent) : QLineEdit(parent) {
  // Every repaint, the blinking cursor's too, lays out the whole line: a
  // pasted megabyte would keep the window busy for seconds. No answer comes
  // near this length, the line edit's own default, stated here on purpose.
  setMaxLength(answerBoxMaxLength);
  connect(this, &QLineEdit::textChanged, this, &AnswerBox::fitFont);
}

void AnswerBox::setDesignedFont(const QFont& font) {
  designedFont_ = font;
  setFont(font);
  fitFont();
}

QString AnswerBox::shownText() const {
  QString shown = text();
  return shown.insert(cursorPosition(), preedit_);
}

void AnswerBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (movedWithinWindow(event->reason())) emit gotFocus();
}

// A click elsewhere ends a composition the input method has left open: the
// learner leaves with the answer the box shows, and the rules judge that.
void AnswerBox::focusOutEvent(QFocusEvent* event) {
  const bool withinWindow = movedWithinWindow(event->reason());
  if (withinWindow) commitComposition();
  QLineEdit::focusOutEvent(event);
  if (!withinWindow) return;
  // The caret goes home now, while the focus is on its way to another
  // control (coming back empties the box anyway), so that emptying the box
  // later moves no caret. A screen reader that hears of a caret move in the
  // box once the focus is back in it takes that move for the focus,
  // silently, and then has no focus change left to announce.
  setCursorPosition(0);
  emit lostFocus();
}

// Enter while composing commits the composition (or is the input method's
// to handle): it must not move on to "判定".
void AnswerBox::keyPressEvent(QKeyEvent* event) {
  if (!composing()) emit keyPressed(event);
  QLineEdit::keyPressEvent(event);
}

void AnswerBox::inputMethodEvent(QInputMethodEvent* event) {
  preedit_ = event->preeditString();
  QLineEdit::inputMethodEvent(event);
  fitFont();
}

// Tab while composing opens an input method's candidate list; it never
// leaves the box with half an answer.
bool AnswerBox::focusNextPrevChild(bool next) {
  return composing() || QLineEdit::focusNextPrevChild(next);
}

void AnswerBox::commitComposition() {
  if (!composing()) return;
  QInputMethodEvent commit;
  commit.setCommitString(preedit_);
  inputMethodEvent(&commit);
}

void AnswerBox::fitFont() {
  const int room =
      contentsRect().marginsRemoved(textMargins()).width() - 2 * lineEditMargin - cursorWidth;
  const QFont fitting = fittingFont(designedFont_, shownText(), room);
  if (fitting != font()) setFont(fitting);
}

}  // namespace mirvalde
