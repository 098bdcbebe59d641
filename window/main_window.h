// Form1, the program's one window: its controls and the handlers that drive
// the drill and move visibility and focus.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "engine/drill.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace mirvalde {

class AnswerBox;
class KeyRepeatGuard;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  /// Builds the window and runs its Load handler; `makeSource` feeds the drill.
  explicit MainWindow(std::function<RandomSource()> makeSource = clockSeededSource,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  /// The drill behind the window, for reading its state.
  [[nodiscard]] const Drill& drill() const noexcept { return drill_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void showPictures();
  void connectHandlers();
  [[nodiscard]] std::array<QWidget*, 5> answerArea() const;

  void form1_load();
  void command1_click();
  void command2_click();
  void text1_gotfocus();
  void text1_lostfocus();
  void text1_keypress(QKeyEvent* event);

  void showMark(std::optional<Verdict> verdict);
  void describeAnswerBox(const QString& news);

  Drill drill_;

  // Designer names, also the controls' object names.
  QPushButton* Command1;
  QPushButton* Command2;
  AnswerBox* Text1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Image1;
  QLabel* Image2;
  KeyRepeatGuard* repeatGuard_;
  qreal picturesRatio_ = 0;  // the device pixel ratio the pictures were drawn for
};

}  // namespace mirvalde
