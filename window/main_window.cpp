#include "window/main_window.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "window/accessibility.h"
#include "window/answer_box.h"
#include "window/design.h"
#include "window/key_repeat_guard.h"
#include "window/pictures.h"

namespace mirvalde {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Control>
Control* make(QWidget* form, const char* name) {
  auto* control = new Control(form);
  control->setObjectName(name);
  return control;
}

// A picture for a screen of the given device pixel ratio. The ones a plain
// screen shows are built in, decoded. Above ratio 1 the drawing at twice the
// resolution serves, decoded here from its GIF: loaded from its "@2x" name
// it carries ratio 2 and is drawn pixel for pixel at ratio 2; at any other
// ratio it is scaled smoothly to the screen's own pixels once, here, since a
// label would resample it without smoothing every time it paints.
QPixmap sharpPicture(const Picture& plain, const QString& doubled, qreal ratio) {
  if (ratio <= 1) return pixmap(plain);
  const QPixmap sharp(":/" + doubled);
  if (ratio == sharp.devicePixelRatio()) return sharp;
  const QSizeF natural = sharp.deviceIndependentSize();
  QPixmap scaled =
      sharp.scaled((natural * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

// The icon at 32 x 32 (the pixels of mirvalde.ico) and drawn again at
// 64 x 64, so that title bars and task bars at ratio 2 have one to draw
// pixel for pixel.
QIcon programIcon() {
  QIcon icon(pixmap(pictures::icon));
  icon.addPixmap(pixmap(pictures::icon64));
  return icon;
}

}  // namespace

MainWindow::MainWindow(std::function<RandomSource()> makeSource, QWidget* parent)
    : QWidget(parent), drill_(std::move(makeSource)) {
  setObjectName("Form1");
  setWindowTitle("Mirvalde");
  setWindowIcon(programIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  applyFormFont(this);
  createControls();
  applyDesign(this);
  showPictures();
  applyAccessibility(this);
  connectHandlers();
  form1_load();
}

// Child controls outlive this destructor; a focus change while they are torn
// down must not reach the handlers of a window that is half gone.
MainWindow::~MainWindow() { Text1->blockSignals(true); }

void MainWindow::createControls() {
  // The yellow strip first, so that the expression and the answer box lie over it.
  Label5 = make<QLabel>(this, "Label5");
  Command1 = make<QPushButton>(this, "Command1");
  Label2 = make<QLabel>(this, "Label2");
  Label3 = make<QLabel>(this, "Label3");
  Text1 = make<AnswerBox>(this, "Text1");
  Label4 = make<QLabel>(this, "Label4");
  Command2 = make<QPushButton>(this, "Command2");
  Image1 = make<QLabel>(this, "Image1");
  Image2 = make<QLabel>(this, "Image2");

  Command1->setText("出題");
  Command2->setText("判定");
  Text1->setFrame(false);
  for (QWidget* control : answerArea()) control->hide();
  setTabOrder(Command1, Text1);
  setTabOrder(Text1, Command2);
}

// The pictures drawn for the device pixel ratio of the screen the window is
// on; loaded again only when that ratio changes.
void MainWindow::showPictures() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == picturesRatio_) return;
  picturesRatio_ = ratio;
  Image1->setPixmap(sharpPicture(pictures::title, "title@2x.gif", ratio));
  Image2->setPixmap(sharpPicture(pictures::credit, "credit@2x.gif", ratio));
}

// A window moved to a screen of another ratio (a laptop's own screen and a
// plain monitor beside it) draws the pictures for that screen.
void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::showPictures,
          Qt::UniqueConnection);
  showPictures();
}

// The heading, the expression, the mark, the strip and the answer box: hidden
// until the first question, shown from then on.
std::array<QWidget*, 5> MainWindow::answerArea() const {
  return {Label2, Label3, Label4, Label5, Text1};
}

void MainWindow::connectHandlers() {
  // Enter on a focused button presses it, as Space does.
  repeatGuard_ = new KeyRepeatGuard(this);
  for (QPushButton* button : {Command1, Command2}) {
    button->setAutoDefault(true);
    button->installEventFilter(repeatGuard_);
  }
  connect(Command1, &QPushButton::clicked, this, &MainWindow::command1_click);
  connect(Command2, &QPushButton::clicked, this, &MainWindow::command2_click);
  connect(Text1, &AnswerBox::gotFocus, this, &MainWindow::text1_gotfocus);
  connect(Text1, &AnswerBox::lostFocus, this, &MainWindow::text1_lostfocus);
  connect(Text1, &AnswerBox::keyPressed, this, &MainWindow::text1_keypress);
}

void MainWindow::form1_load() {
  drill_.start();
  Label2->setText(fromUtf8(questionHeading(drill_.questionNumber())));
  Text1->clear();
  showMark({});
  Command1->show();
  Command2->hide();
  Command1->setFocus();
}

void MainWindow::command1_click() {
  drill_.nextQuestion();
  Label2->setText(fromUtf8(questionHeading(drill_.questionNumber())));
  Text1->clear();
  showMark({});
  setFittingText(Label3, fromUtf8(drill_.expressionText()));
  Command2->show();
  for (QWidget* control : answerArea()) control->show();
  describeAnswerBox({});
  Text1->setFocus();
  // Only now: hiding the focused button would pass the focus along the tab order.
  Command1->hide();
}

void MainWindow::command2_click() {
  const Verdict verdict = drill_.judge(Text1->text().toStdString());
  showMark(verdict);
  switch (verdict) {
    case Verdict::Empty:
      describeAnswerBox(spokenVerdict(verdict));
      Text1->setFocus();
      break;
    case Verdict::Correct:
      // Focus first: hiding the focused "判定" hands the focus on along the
      // tab order, and should it land in the answer box, the box's focus
      // rule would erase the right answer.
      Command1->show();
      Command1->setAccessibleDescription(spokenVerdict(verdict));
      Command1->setFocus();
      Command2->hide();
      break;
    case Verdict::Wrong:
      Text1->clear();
      describeAnswerBox(spokenVerdict(verdict));
      Text1->setFocus();
      Command1->hide();
      Command2->show();
      break;
  }
}

void MainWindow::text1_gotfocus() { Text1->clear(); }

// Runs inside the box's own focus-out handling, so the focus is back before
// any further key or click can reach the control that was to receive it.
void MainWindow::text1_lostfocus() {
  if (readNumber(Text1->text().toStdString()) <= answerLimit) return;
  describeAnswerBox(tooLargeText());
  Text1->setFocus();
  reannounceFocus(Text1);
}

void MainWindow::text1_keypress(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // After a right answer "判定" is hidden and cannot take the focus: the box keeps it.
  if (enter && !Text1->text().isEmpty() && Command2->isVisibleTo(this)) Command2->setFocus();
}

// The mark as drawn, and by its meaning for a screen reader, which would
// read "×" as "times" and "？" not at all.
void MainWindow::showMark(std::optional<Verdict> verdict) {
  Label4->setText(verdict ? fromUtf8(mark(*verdict)) : QString());
  Label4->setAccessibleName(markName(verdict));
}

// A screen reader speaks the focused control's description with it: the
// heading and the expression follow the learner into the box, after what has
// just happened there. Set before the focus moves, so it is read with it.
void MainWindow::describeAnswerBox(const QString& news) {
  const QString question = Label2->text() + ' ' + Label3->text();
  Text1->setAccessibleDescription(news.isEmpty() ? question : news + ' ' + question);
}

}  // namespace mirvalde
