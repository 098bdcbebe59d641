#include "form.h"

#include <utility>

#include "spoken.h"

namespace mirvalde {

Form::Form(FormView& view, std::function<RandomSource()> makeSource)
    : view_(view), drill_(std::move(makeSource)) {}

void Form::form1_load() {
  drill_.start();
  state_ = FormState::Idle;
  view_.setText(Control::Label2, questionHeading(drill_.questionNumber()));
  view_.setText(Control::Text1, "");
  showMark({});
  view_.setShown(Control::Command1, true);
  view_.setShown(Control::Command2, false);
  view_.setFocus(Control::Command1);
}

void Form::command1_click() {
  refused_ = false;
  drill_.nextQuestion();
  state_ = FormState::Asking;
  view_.setText(Control::Label2, questionHeading(drill_.questionNumber()));
  view_.setText(Control::Text1, "");
  showMark({});
  view_.setText(Control::Label3, drill_.expressionText());
  view_.setShown(Control::Command2, true);
  showAnswerArea();
  view_.tell(Control::Text1, question());
  view_.setFocus(Control::Text1);
  // Only now: hiding the focused button would pass the focus along the tab order.
  view_.setShown(Control::Command1, false);
}

void Form::command2_click() {
  if (std::exchange(refused_, false)) return;
  const Verdict verdict = drill_.judge(view_.answer());
  showMark(verdict);
  switch (verdict) {
    case Verdict::Empty:
      view_.tell(Control::Text1, spokenVerdict(verdict) + ' ' + question());
      view_.setFocus(Control::Text1);
      break;
    case Verdict::Correct:
      state_ = FormState::Answered;
      // Focus first: hiding the focused "判定" would hand the focus on along
      // the tab order, and should it land in the answer box, the box's focus
      // rule would erase the right answer.
      view_.setShown(Control::Command1, true);
      view_.tell(Control::Command1, spokenVerdict(verdict));
      view_.setFocus(Control::Command1);
      view_.setShown(Control::Command2, false);
      break;
    case Verdict::Wrong:
      view_.setText(Control::Text1, "");
      view_.tell(Control::Text1, spokenVerdict(verdict) + ' ' + question());
      view_.setFocus(Control::Text1);
      view_.setShown(Control::Command1, false);
      view_.setShown(Control::Command2, true);
      break;
  }
}

void Form::text1_gotfocus() { view_.setText(Control::Text1, ""); }

void Form::text1_lostfocus() {
  refused_ = readNumber(view_.answer()) > answerLimit;
  if (!refused_) return;
  view_.tell(Control::Text1, tooLargeText() + ' ' + question());
  view_.setFocus(Control::Text1);
}

// After a right answer "判定" is hidden and cannot take the focus: the box keeps it.
void Form::text1_keypress(int keyAscii) {
  refused_ = false;
  if (keyAscii == enterKey && state_ == FormState::Asking && !view_.answer().empty()) {
    view_.setFocus(Control::Command2);
  }
}

// The mark as drawn, and by its meaning for a screen reader, which would
// read "×" as "times" and "？" not at all.
void Form::showMark(std::optional<Verdict> verdict) {
  view_.setText(Control::Label4, verdict ? mark(*verdict) : "");
  view_.setSpokenName(Control::Label4, markName(verdict));
}

void Form::showAnswerArea() {
  for (const Control control : answerArea) view_.setShown(control, true);
}

// The heading and the expression in words, read out with the news in the box.
std::string Form::question() const { return spokenQuestion(drill_); }

}  // namespace mirvalde
