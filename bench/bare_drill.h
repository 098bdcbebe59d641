// The same key flow as the drill's window with nothing but a box, a button
// and a label: what posing and judging cost in plain Qt Widgets.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class BareDrill : public QWidget {
 public:
  BareDrill();

 private:
  void click();

  QLineEdit box_;
  QPushButton button_;
  QLabel label_;
  int question_ = 0;
  int range_ = 10;
};
