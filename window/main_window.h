// Form1 in Qt: its widgets under their designer names, carrying out what
// the form's rules ask and handing them every event of the learner's. What
// only Qt can get wrong is handled here: focus moves that are not between
// the form's controls, repeated and re-posted keys, input-method composition,
// fonts that fit, pictures for the screen's pixel ratio.
#pragma once

#include <QWidget>
#include <functional>

#include "design.h"
#include "form.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace mirvalde {

class AnswerBox;
class KeyRepeatGuard;

/// Sets what belongs to the whole application: the form's font for every
/// widget and the accessibility the form needs. Once, before the first window.
void prepareApplication();

class MainWindow : public QWidget, private FormView {
  Q_OBJECT

 public:
  /// Builds the window and runs its Load handler; `makeSource` feeds the drill.
  explicit MainWindow(std::function<RandomSource()> makeSource = freshlySeededSource,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  /// The drill behind the window, for reading its state.
  [[nodiscard]] const Drill& drill() const noexcept { return form_.drill(); }

  using QWidget::setFocus;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void showPictures();
  void connectHandlers();
  [[nodiscard]] QWidget* widget(Control control) const;

  // What the rules ask of the window.
  [[nodiscard]] std::string answer() const override;
  void setText(Control control, std::string_view text) override;
  void setShown(Control control, bool shown) override;
  void setFocus(Control control) override;
  void setSpokenName(Control control, std::string_view name) override;
  void tell(Control control, std::string_view news) override;

  void text1_lostfocus();
  void text1_keypress(const QKeyEvent* event);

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
  QWidget* notice_;  // speaks news that comes with no focus move
  Widgets widgets_{};
  KeyRepeatGuard* repeatGuard_;
  qreal picturesRatio_ = 0;  // the device pixel ratio the pictures were drawn for
  Form form_;
};

}  // namespace mirvalde
