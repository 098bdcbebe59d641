#include "bare_drill.h"

#include <QKeyEvent>

BareDrill::BareDrill() : box_(this), button_("出題", this), label_(this) {
  setWindowTitle("Bare");
  setFixedSize(416, 207);
  button_.setGeometry(248, 80, 81, 33);
  button_.setAutoDefault(true);  // Enter presses it
  label_.setGeometry(8, 120, 249, 49);
  label_.setFont(QFont(label_.font().family(), 24));
  box_.setGeometry(256, 128, 89, 33);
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
