// A shown, active Form1 and the learner's ways of reaching it: keys through
// the window, so they land wherever the focus is, typed text, mouse clicks.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "answer_box.h"
#include "main_window.h"
#include "scripted_source.h"

/// A test's main, with the application set up as the program's own start sets it.
#define MIRVALDE_TEST_MAIN(TestObject) \
  QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() mirvalde::prepareApplication();)

namespace mirvalde::testing {

/// How keys reach the window: struck on the keyboard, or as Qt posts them
/// again after a screen reader's registry has seen them (no timestamp).
enum class Keys { Struck, Reposted };

class DrillWindow {
 public:
  using SourceMaker = std::function<RandomSource()>;

  explicit DrillWindow(SourceMaker makeSource = freshlySeededSource)
      : form_(std::make_unique<MainWindow>(std::move(makeSource))) {
    form_->show();
    form_->activateWindow();  // bare X servers have no window manager to do it
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  MainWindow* form() const { return form_.get(); }

  void setKeys(Keys keys) { keys_ = keys; }

  template <typename Control = QWidget>
  Control* control(const char* name) const {
    auto* found = form_->findChild<Control*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
  }
  QPushButton* command1() const { return control<QPushButton>("Command1"); }
  QPushButton* command2() const { return control<QPushButton>("Command2"); }
  QLineEdit* text1() const { return control<QLineEdit>("Text1"); }
  AnswerBox* answerBox() const { return control<AnswerBox>("Text1"); }
  QLabel* label(const char* name) const { return control<QLabel>(name); }

  QString focus() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
  }

  /// Strikes a key as a hand does, a little after the key before it. The
  /// window takes a release and a press within one millisecond for a held
  /// key repeating, as X11 sends it under load.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::qWait(1);
    if (keys_ == Keys::Reposted) {
      const char ascii = QTest::keyToAscii(key);
      repost(key, ascii ? QString(QChar::fromLatin1(ascii)) : QString(), modifiers);
      return;
    }
    QTest::keyClick(form_->windowHandle(), key, modifiers);
  }

  /// Only the press or only the release of a key, as press() sends them:
  /// a key held down, and let go.
  void keyDown(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
    strikeHalf(QEvent::KeyPress, key, modifiers);
  }
  void keyUp(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
    strikeHalf(QEvent::KeyRelease, key, modifiers);
  }

  /// A press and a release as Qt posts them to the focused control while an
  /// accessibility client listens: copies without a timestamp, one event
  /// loop turn after the key was struck.
  static void repost(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {},
                     bool autoRepeat = false) {
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      repostHalf(type, key, text, modifiers, autoRepeat);
    }
  }
  static void repostHalf(QEvent::Type type, Qt::Key key, const QString& text,
                         Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
    auto* copy = new QKeyEvent(type, key, modifiers, text, autoRepeat);
    QCoreApplication::postEvent(QApplication::focusWidget(), copy);
    QCoreApplication::processEvents();
  }

  /// Types narrow characters as keys and anything else as an input method
  /// would commit it.
  void type(const QString& text) const {
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::qWait(1);
        if (keys_ == Keys::Reposted) {
          repost(QTest::asciiToKey(c.toLatin1()), c);
        } else {
          QTest::keyClick(form_->windowHandle(), c.toLatin1());
        }
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(c);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
      }
    }
  }

  /// Shows `preedit` as an input method's composition in the focused control.
  void compose(const QString& preedit) const {
    QInputMethodEvent composition(preedit, {});
    QApplication::sendEvent(QApplication::focusWidget(), &composition);
  }

  /// Ends a composition by committing `text`, as an input method does.
  void commit(const QString& text) const {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
  }

  void click(QWidget* control) const {
    const QPoint centre = control->mapTo(form_.get(), control->rect().center());
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, centre);
  }

  /// The sum of the expression on show, worked out as a learner would.
  int shownSum() const {
    static const QRegularExpression term(R"(\(([+-]\d+)\)|0)");
    int sum = 0;
    auto terms = term.globalMatch(label("Label3")->text());
    while (terms.hasNext()) sum += terms.next().captured(1).toInt();
    return sum;
  }

 private:
  void strikeHalf(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::qWait(1);
    if (keys_ == Keys::Reposted) {
      const char ascii = QTest::keyToAscii(key);
      repostHalf(type, key, ascii ? QString(QChar::fromLatin1(ascii)) : QString(), modifiers);
    } else if (type == QEvent::KeyPress) {
      QTest::keyPress(form_->windowHandle(), key, modifiers);
    } else {
      QTest::keyRelease(form_->windowHandle(), key, modifiers);
    }
  }

  std::unique_ptr<MainWindow> form_;
  Keys keys_ = Keys::Struck;
};

/// Narrow digits and minus signs as an input method types them, full width.
inline QString fullWidth(const QString& narrow) {
  QString wide;
  for (const QChar c : narrow) wide += c == '-' ? QChar(0xFF0D) : QChar(c.unicode() - '0' + 0xFF10);
  return wide;
}

// Steps of a learner, as the table of behaviours names them: "enter",
// "keypad enter", "tab", "backtab", "space", "right" and "wrong" (type the
// sum on show, or one more), "right in full width", "click pose", "click
// judge", "click box", and "type:" followed by a text, typed as it stands;
// and "pre:" and "commit:" followed by a text (an input method's
// composition, and its commit). Any other step is a mistake in the test.
// Returns the last sum typed as right.
inline QString play(const DrillWindow& w, const QStringList& steps) {
  QString right;
  for (const QString& step : steps) {
    if (step.startsWith("pre:")) {
      w.compose(step.sliced(4));
    } else if (step.startsWith("commit:")) {
      w.commit(step.sliced(7));
    } else if (step == "click judge") {
      w.click(w.command2());
    } else if (step == "click pose") {
      w.click(w.command1());
    } else if (step == "click box") {
      w.click(w.text1());
    } else if (step == "enter") {
      w.press(Qt::Key_Return);
    } else if (step == "keypad enter") {
      w.press(Qt::Key_Enter, Qt::KeypadModifier);
    } else if (step == "tab") {
      w.press(Qt::Key_Tab);
    } else if (step == "backtab") {
      w.press(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (step == "space") {
      w.press(Qt::Key_Space);
    } else if (step == "right") {
      w.type(right = QString::number(w.shownSum()));
    } else if (step == "right in full width") {
      w.type(right = fullWidth(QString::number(w.shownSum())));
    } else if (step == "wrong") {
      w.type(QString::number(w.shownSum() + 1));
    } else if (step.startsWith("type:")) {
      w.type(step.sliced(5));
    } else {
      qFatal("no such step: %s", qPrintable(step));
    }
  }
  return right;
}

}  // namespace mirvalde::testing
