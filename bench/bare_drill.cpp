#include "bare_drill.h"

#include <QKeyEvent>

#include "design.h"

namespace {

QRect place(mirvalde::Control control) {
  return mirvalde::pixelRect(mirvalde::design::of(control).twips);
}

}  // namespace

// The box, the button and the label where the drill's answer box, "出題"
// and expression stand.
BareDrill::BareDrill() : box_(this), button_("出題", this), label_(this) {
  using mirvalde::Control;
  setWindowTitle("Bare");
  setFixedSize(mirvalde::pixelRect(mirvalde::design::formTwips).size());
  button_.setGeometry(place(Control::Command1));
  button_.setAutoDefault(true);  // Enter presses it
  label_.setGeometry(place(Control::Label3));
  label_.setFont(QFont(label_.font().family(), mirvalde::design::textFont.points));
  box_.setGeometry(place(Control::Text1));
  box_.hide();
  connect(&button_, &QPushButton::clicked, this, &BareDrill::click);
  connect(&box_, &QLineEdit::returnPressed, this, [this] {
    if (!box_.text().isEmpty()) button_.setFocus();
  });
  button_.setFocus();
}

// Both addends are -h, as in the harness's drill, so the sum is -2h.
void BareDrill::click() {
  if (button_.text() == "出題") {
    ++question_;
    label_.setText(QString("第%1問 (%2)＋(%2)＝").arg(question_).arg(-range_));
    button_.setText("判定");
    box_.clear();
    box_.show();
    box_.setFocus();
  } else if (box_.text().toInt() == -2 * range_) {
    label_.setText("○");
    ++range_;
    button_.setText("出題");
  } else {
    label_.setText("×");
    box_.clear();
    box_.setFocus();
  }
}
