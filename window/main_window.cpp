#include "main_window.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "accessibility.h"
#include "answer_box.h"
#include "key_repeat_guard.h"
#include "pictures.h"

namespace mirvalde {
namespace {

template <typename Widget>
Widget* make(QWidget* form, Widgets& widgets, Control control) {
  auto* widget = new Widget(form);
  widget->setObjectName(fromUtf8(designerName(control)));
  widgets[static_cast<std::size_t>(control)] = widget;
  return widget;
}

// The icon at 32 x 32 (the pixels of mirvalde.ico) and drawn again at
// 64 x 64, so that title bars and task bars at ratio 2 have one to draw
// pixel for pixel.
QIcon programIcon() {
  QIcon icon(pixmap(pictures::icon));
  icon.addPixmap(pixmap(pictures::icon64));
  return icon;
}

const Picture& builtIn(std::string_view picture) {
  return picture == "title" ? pictures::title : pictures::credit;
}

}  // namespace

void prepareApplication() {
  prepareApplicationFont();
  installAccessibility();
}

MainWindow::MainWindow(std::function<RandomSource()> makeSource, QWidget* parent)
    : QWidget(parent), form_(*this, std::move(makeSource)) {
  setObjectName(fromUtf8(designerName(Control::Form1)));
  widgets_[static_cast<std::size_t>(Control::Form1)] = this;
  setWindowIcon(programIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  createControls();
  applyDesign(widgets_);
  Text1->setDesignedFont(designedFont(Control::Text1));
  showPictures();
  applyAccessibility(widgets_);
  connectHandlers();
  form_.form1_load();
}

// Child controls outlive this destructor; a focus change while they are torn
// down must not reach the rules of a window that is half gone.
MainWindow::~MainWindow() { Text1->blockSignals(true); }

// In the order the design table stacks them: the yellow strip first, so
// that the expression and the answer box lie over it.
void MainWindow::createControls() {
  Label5 = make<QLabel>(this, widgets_, Control::Label5);
  Command1 = make<QPushButton>(this, widgets_, Control::Command1);
  Label2 = make<QLabel>(this, widgets_, Control::Label2);
  Label3 = make<QLabel>(this, widgets_, Control::Label3);
  Text1 = make<AnswerBox>(this, widgets_, Control::Text1);
  Label4 = make<QLabel>(this, widgets_, Control::Label4);
  Command2 = make<QPushButton>(this, widgets_, Control::Command2);
  Image1 = make<QLabel>(this, widgets_, Control::Image1);
  Image2 = make<QLabel>(this, widgets_, Control::Image2);
  notice_ = makeNotice(this);
  Text1->setFrame(false);
  for (std::size_t i = 1; i < design::tabOrder.size(); ++i) {
    setTabOrder(widget(design::tabOrder[i - 1]), widget(design::tabOrder[i]));
  }
}

QWidget* MainWindow::widget(Control control) const {
  return widgets_[static_cast<std::size_t>(control)];
}

// The pictures drawn for the device pixel ratio of the screen the window is
// on; loaded again only when that ratio changes.
void MainWindow::showPictures() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == picturesRatio_) return;
  picturesRatio_ = ratio;
  for (const auto& design : design::controls) {
    if (design.kind != design::Kind::Picture) continue;
    static_cast<QLabel*>(widget(design.control))
        ->setPixmap(sharpPicture(builtIn(design.picture), design.picture, ratio));
  }
}

// A window moved to a screen of another ratio (a laptop's own screen and a
// plain monitor beside it) draws the pictures for that screen.
void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::showPictures,
          Qt::UniqueConnection);
  showPictures();
}

void MainWindow::connectHandlers() {
  // Enter on a focused button presses it, as Space does; a held key does
  // not. The guard follows the keys in the box too: Enter there moves the
  // focus to "判定", which the same key, held, must not press.
  repeatGuard_ = new KeyRepeatGuard(this);
  Text1->installEventFilter(repeatGuard_);
  for (QPushButton* button : {Command1, Command2}) {
    button->setAutoDefault(true);
    button->installEventFilter(repeatGuard_);
  }
  connect(Command1, &QPushButton::clicked, this, [this] { form_.command1_click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { form_.command2_click(); });
  connect(Text1, &AnswerBox::gotFocus, this, [this] { form_.text1_gotfocus(); });
  connect(Text1, &AnswerBox::lostFocus, this, &MainWindow::text1_lostfocus);
  connect(Text1, &AnswerBox::keyPressed, this, &MainWindow::text1_keypress);
}

// Runs inside the box's own focus-out handling, so the focus is back before
// any further key or click can reach the control that was to receive it.
// Taken back, the focus never really moved: a screen reader has nothing new
// to speak, and hears the box's news as a notice.
void MainWindow::text1_lostfocus() {
  form_.text1_lostfocus();
  if (!Text1->hasFocus()) return;
  reannounceFocus(Text1);
  announce(notice_, Text1->accessibleDescription());
}

void MainWindow::text1_keypress(const QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString text = event->text();
  form_.text1_keypress(enter ? enterKey : text.isEmpty() ? 0 : text.front().unicode());
}

std::string MainWindow::answer() const { return Text1->text().toStdString(); }

void MainWindow::setText(Control control, std::string_view text) {
  const QString shown = fromUtf8(text);
  switch (control) {
    case Control::Text1:
      // Emptying the box also ends what an input method was composing in it.
      if (shown.isEmpty()) {
        Text1->clear();
      } else {
        Text1->setText(shown);
      }
      break;
    default:
      auto* label = qobject_cast<QLabel*>(widget(control));
      if (!label) break;
      if (design::shrinksToFit(control)) {
        setFittingText(label, designedFont(control), shown);
      } else {
        label->setText(shown);
      }
  }
}

void MainWindow::setShown(Control control, bool shown) { widget(control)->setVisible(shown); }

void MainWindow::setFocus(Control control) { widget(control)->setFocus(); }

void MainWindow::setSpokenName(Control control, std::string_view name) {
  widget(control)->setAccessibleName(fromUtf8(name));
}

// A screen reader speaks the focused control's description with it: set
// before the focus moves, it is read with it.
void MainWindow::tell(Control control, std::string_view news) {
  widget(control)->setAccessibleDescription(fromUtf8(news));
}

}  // namespace mirvalde
