// The drill played through a real Japanese input method: fcitx5 with Mozc,
// keys struck on a real X server. tests/window/with-input-method starts the
// session this needs; on its own the program skips.
#include <QProcess>
#include <QTest>

#include "drill_window.h"

using mirvalde::testing::DrillWindow;

namespace {

// Strikes keys on the X server, as a hand on the keyboard does: they reach
// the input method before the window.
void strike(const QStringList& keys) {
  QProcess xdotool;
  xdotool.start("xdotool", QStringList{"key", "--delay", "60"} + keys);
  QVERIFY(xdotool.waitForFinished());
  QCOMPARE(xdotool.exitCode(), 0);
}

void clickOn(QWidget* control) {
  const QPoint centre = control->mapToGlobal(control->rect().center());
  QProcess xdotool;
  xdotool.start("xdotool", {"mousemove", "--sync", QString::number(centre.x()),
                            QString::number(centre.y()), "click", "1"});
  QVERIFY(xdotool.waitForFinished());
  QCOMPARE(xdotool.exitCode(), 0);
}

// The input method's state: 0 closed, 1 inactive (plain keyboard), 2 active.
int inputMethodState() {
  QProcess remote;
  remote.start("fcitx5-remote", {});
  remote.waitForFinished();
  return remote.readAllStandardOutput().trimmed().toInt();
}

}  // namespace

class InputMethodTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void playedThroughMozc();
  void judgeClickedWhileComposing();

 private:
  // Poses the first question and switches the input method on in the box.
  void poseWithMozc(const DrillWindow& w);
};

void InputMethodTest::initTestCase() {
  if (qEnvironmentVariable("QT_IM_MODULE") != "fcitx") {
    QSKIP("runs inside tests/window/with-input-method");
  }
}

void InputMethodTest::poseWithMozc(const DrillWindow& w) {
  strike({"Return"});
  QTRY_COMPARE(w.focus(), "Text1");
  // Keys reach the input method only once the window's input context is
  // made, which happens over the bus after the window is shown.
  QTRY_COMPARE(inputMethodState(), 1);
  // The toggle key the session's profile names; Mozc starts in hiragana.
  strike({"ctrl+space"});
  QTRY_COMPARE(inputMethodState(), 2);
}

// Mozc composes full-width digits, the first Enter only commits them, and
// only the next two move on and judge: right, wrong and 1000 as a learner
// types them, each key once the one before has shown its effect. (Keys pass
// through the input method on their way, so a key struck before the one
// before it has been handled still goes to the control that had the focus.)
void InputMethodTest::playedThroughMozc() {
  DrillWindow w(mirvalde::testing::everyAddendThree());
  poseWithMozc(w);

  strike({"6"});
  QTRY_COMPARE(w.answerBox()->shownText(), "６");
  QVERIFY(w.answerBox()->composing());
  QCOMPARE(w.text1()->text(), "");
  strike({"Return"});
  QTRY_VERIFY(!w.answerBox()->composing());
  QCOMPARE(w.text1()->text(), "６");
  QCOMPARE(w.focus(), "Text1");
  QCOMPARE(w.label("Label4")->text(), "");
  strike({"Return"});
  QTRY_COMPARE(w.focus(), "Command2");
  strike({"Return"});
  QTRY_COMPARE(w.label("Label4")->text(), "○");
  QCOMPARE(w.focus(), "Command1");
  QCOMPARE(w.text1()->text(), "６");

  strike({"Return"});
  QTRY_COMPARE(w.label("Label2")->text(), "第2問");
  QTRY_COMPARE(w.focus(), "Text1");
  strike({"minus", "6"});
  QTRY_COMPARE(w.answerBox()->shownText().right(1), "６");
  strike({"Return"});
  QTRY_VERIFY(!w.answerBox()->composing());
  QCOMPARE(w.text1()->text(), "−６");
  strike({"Return"});
  QTRY_COMPARE(w.focus(), "Command2");
  strike({"Return"});
  QTRY_COMPARE(w.label("Label4")->text(), "×");
  QCOMPARE(w.text1()->text(), "");
  QCOMPARE(w.focus(), "Text1");

  strike({"1", "0", "0", "0"});
  QTRY_COMPARE(w.answerBox()->shownText(), "１０００");
  strike({"Return"});
  QTRY_COMPARE(w.text1()->text(), "１０００");
  strike({"Return"});
  QTRY_COMPARE(w.text1()->text(), "");
  QCOMPARE(w.focus(), "Text1");
  QCOMPARE(w.label("Label4")->text(), "×");
  QVERIFY(w.command2()->isVisible());
}

// The learner clicks "判定" with the answer still composing: it is judged as
// shown.
void InputMethodTest::judgeClickedWhileComposing() {
  DrillWindow w(mirvalde::testing::everyAddendThree());
  poseWithMozc(w);
  strike({"6"});
  QTRY_VERIFY(w.answerBox()->composing());
  clickOn(w.command2());
  QTRY_COMPARE(w.label("Label4")->text(), "○");
  QCOMPARE(w.text1()->text(), "６");
  QVERIFY(!w.answerBox()->composing());
}

MIRVALDE_TEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
