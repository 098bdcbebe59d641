// Form1's handlers and focus flow, driven as a learner drives them.
#include <QContextMenuEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "drill_window.h"

using mirvalde::testing::DrillWindow;
using mirvalde::testing::Keys;
using mirvalde::testing::play;

namespace {

// What the learner sees: which button is shown, whether the answer area is,
// the mark, the answer box and where the focus is.
struct Seen {
  bool command1;
  bool command2;
  bool answerArea;
  QString mark;
  QString answer;
  QString focus;
};

}  // namespace

Q_DECLARE_METATYPE(Seen)
Q_DECLARE_METATYPE(Keys)

namespace {

Seen seen(const DrillWindow& w) {
  return {w.command1()->isVisible(), w.command2()->isVisible(), w.text1()->isVisible(),
          w.label("Label4")->text(), w.text1()->text(),         w.focus()};
}

void compareSeen(const Seen& actual, const Seen& expected) {
  QCOMPARE(actual.command1, expected.command1);
  QCOMPARE(actual.command2, expected.command2);
  QCOMPARE(actual.answerArea, expected.answerArea);
  QCOMPARE(actual.mark, expected.mark);
  QCOMPARE(actual.answer, expected.answer);
  QCOMPARE(actual.focus, expected.focus);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsIdleWithFocusOnPose();
  void behaviours_data();
  void behaviours();
  void composition_data();
  void composition();
  void fullWidthTypedOnARealKeyboard();
  void wholeDrillFromTheKeyboard();
  void takeBackHappensBeforeTheNextKey();
  void gainingTheFocusErasesTheAnswer_data();
  void gainingTheFocusErasesTheAnswer();
  void switchingWindowsKeepsTheAnswer();
  void contextMenuKeepsTheAnswer();
  void heldEnterPressesNoButton_data();
  void heldEnterPressesNoButton();
  void unmarkedRepeatPressesNoButton();
  void keyDownUntilReleasedPressesOnce_data();
  void keyDownUntilReleasedPressesOnce();
  void drillAtTheRangeLimitGoesOn();
  void questionCounterAtItsLimit();
};

void MainWindowTest::startsIdleWithFocusOnPose() {
  DrillWindow w;
  compareSeen(seen(w), {true, false, false, "", "", "Command1"});
  QCOMPARE(w.label("Label2")->text(), "第0問");
  for (const char* name : {"Label2", "Label3", "Label4", "Label5"}) {
    QVERIFY2(!w.label(name)->isVisible(), name);
  }
  QVERIFY(w.label("Image1")->isVisible());
  QVERIFY(w.label("Image2")->isVisible());

  w.press(Qt::Key_Return);
  compareSeen(seen(w), {false, true, true, "", "", "Text1"});
  QCOMPARE(w.label("Label2")->text(), "第1問");
  QVERIFY(!w.label("Label3")->text().isEmpty());
}

// The table of behaviours every front end plays (tests/common), each row
// with keys struck and as Qt posts them again while a screen reader listens;
// a row with a case for a sum of 0 also on such a question.
void MainWindowTest::behaviours_data() {
  QTest::addColumn<Keys>("keys");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QJsonObject>("row");
  QTest::addColumn<bool>("sumZero");
  QFile file(MIRVALDE_BEHAVIOURS);
  QVERIFY2(file.open(QIODevice::ReadOnly), MIRVALDE_BEHAVIOURS);
  const QJsonArray rows = QJsonDocument::fromJson(file.readAll())["rows"].toArray();
  QVERIFY(!rows.isEmpty());
  for (const auto& [keys, route] :
       {std::pair{Keys::Struck, "struck"}, std::pair{Keys::Reposted, "reposted"}}) {
    for (const QJsonValue& value : rows) {
      const QJsonObject row = value.toObject();
      QStringList steps;
      for (const QJsonValue& step : row["steps"].toArray()) steps << step.toString();
      const QString name = row["name"].toString();
      QTest::addRow("%s, %s", qPrintable(name), route) << keys << steps << row << false;
      if (row.contains("whenSumIsZero")) {
        QTest::addRow("%s, sum 0, %s", qPrintable(name), route) << keys << steps << row << true;
      }
    }
  }
}

void MainWindowTest::behaviours() {
  QFETCH(Keys, keys);
  QFETCH(QStringList, steps);
  QFETCH(QJsonObject, row);
  QFETCH(bool, sumZero);
  DrillWindow w(sumZero ? mirvalde::testing::everySumZero()
                        : mirvalde::testing::everyAddendThree());
  w.setKeys(keys);
  const QString right = play(w, steps);
  QJsonObject expect = row["expect"].toObject();
  if (sumZero) {
    QCOMPARE(w.shownSum(), 0);
    for (const QString& key : row["whenSumIsZero"].toObject().keys()) {
      expect[key] = row["whenSumIsZero"][key];
    }
  }
  const QString state = expect["state"].toString();
  QVERIFY2(QStringList({"idle", "asking", "answered"}).contains(state), qPrintable(state));
  QCOMPARE(w.command1()->isVisible(), state != "asking");
  QCOMPARE(w.command2()->isVisible(), state == "asking");
  for (const char* name : {"Label2", "Label3", "Label4", "Label5"}) {
    QCOMPARE(w.label(name)->isVisible(), state != "idle");
  }
  QCOMPARE(w.text1()->isVisible(), state != "idle");
  if (expect.contains("mark")) QCOMPARE(w.label("Label4")->text(), expect["mark"].toString());
  if (expect.contains("answer")) {
    const QString answer = expect["answer"].toString();
    QCOMPARE(w.text1()->text(), answer == "RIGHT" ? right : answer);
  }
  if (expect.contains("focus")) QCOMPARE(w.focus(), expect["focus"].toString());
  if (expect.contains("heading")) QCOMPARE(w.label("Label2")->text(), expect["heading"].toString());
  if (expect.contains("told")) {
    // Read with the focused control, as a screen reader reads it.
    const QString told = QApplication::focusWidget()->accessibleDescription();
    if (expect["told"].isNull()) {
      QVERIFY2(told.isEmpty(), qPrintable(told));
    } else {
      QVERIFY2(told.startsWith(expect["told"].toString()), qPrintable(told));
    }
  }
}

// An input method shows what is being composed in the box (pre-edit) and
// commits it when the learner confirms, usually with Enter. The Enter that
// confirms is the input method's: it moves nothing and judges nothing. Once
// committed, full-width answers count as their narrow forms. The sum is 6.
void MainWindowTest::composition_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<Seen>("expected");
  QTest::addColumn<QString>("shown");

  // clang-format off
  QTest::newRow("composing: nothing committed yet")
      << QStringList{"enter", "pre:６"} << Seen{false, true, true, "", "", "Text1"} << "６";
  QTest::newRow("enter while composing stays in the box")
      << QStringList{"enter", "pre:６", "enter"} << Seen{false, true, true, "", "", "Text1"} << "６";
  QTest::newRow("tab while composing stays in the box")
      << QStringList{"enter", "pre:６", "tab"} << Seen{false, true, true, "", "", "Text1"} << "６";
  QTest::newRow("enter commits, enter moves on")
      << QStringList{"enter", "pre:６", "enter", "commit:６", "enter"}
      << Seen{false, true, true, "", "６", "Command2"} << "６";
  QTest::newRow("three enters judge a composed right answer")
      << QStringList{"enter", "pre:６", "enter", "commit:６", "enter", "enter"}
      << Seen{true, false, true, "○", "６", "Command1"} << "６";
  QTest::newRow("composed wrong answer")
      << QStringList{"enter", "pre:－６", "enter", "commit:－６", "enter", "enter"}
      << Seen{false, true, true, "×", "", "Text1"} << "";
  QTest::newRow("composition after typed digits")
      << QStringList{"enter", "type:+", "pre:６", "commit:６", "enter", "enter"}
      << Seen{true, false, true, "○", "+６", "Command1"} << "+６";
  QTest::newRow("composition given up")
      << QStringList{"enter", "pre:６", "pre:", "enter"}
      << Seen{false, true, true, "", "", "Text1"} << "";
  QTest::newRow("composed 1000 is kept out")
      << QStringList{"enter", "pre:１０００", "enter", "commit:１０００", "enter"}
      << Seen{false, true, true, "", "", "Text1"} << "";
  QTest::newRow("click on judge commits and judges what is shown")
      << QStringList{"enter", "pre:６", "click judge"}
      << Seen{true, false, true, "○", "６", "Command1"} << "６";
  QTest::newRow("click on judge with 1000 composed")
      << QStringList{"enter", "pre:１０００", "click judge"}
      << Seen{false, true, true, "", "", "Text1"} << "";
  // clang-format on
}

void MainWindowTest::composition() {
  QFETCH(QStringList, steps);
  QFETCH(Seen, expected);
  QFETCH(QString, shown);
  DrillWindow w(mirvalde::testing::everyAddendThree());
  play(w, steps);
  const Seen actual = seen(w);
  compareSeen(actual, expected);
  QCOMPARE(w.answerBox()->shownText(), shown);
  QCOMPARE(w.answerBox()->composing(), shown != actual.answer);
}

void MainWindowTest::wholeDrillFromTheKeyboard() {
  DrillWindow w;
  for (int question = 1; question <= 12; ++question) {
    w.press(Qt::Key_Return);
    QCOMPARE(w.label("Label2")->text(), QString("第%1問").arg(question));
    const QString expression = w.label("Label3")->text();
    if (question % 3 == 0) {
      play(w, {"wrong", "enter", "enter"});
      QCOMPARE(w.label("Label4")->text(), "×");
      QCOMPARE(w.label("Label3")->text(), expression);
    }
    play(w, {"right", "enter", "enter"});
    QCOMPARE(w.label("Label4")->text(), "○");
    QCOMPARE(w.text1()->text(), QString::number(w.shownSum()));
    QCOMPARE(w.focus(), "Command1");
  }
}

// Two Enters queued behind each other: the focus must be back in the box
// when the first has been handled, or the second presses "判定" with 1000.
void MainWindowTest::takeBackHappensBeforeTheNextKey() {
  DrillWindow w;
  play(w, {"enter", "type:1000"});
  for (int i = 0; i < 2; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QCOMPARE(w.focus(), "Text1");
  }
  QTest::qWait(10);
  QCOMPARE(w.focus(), "Text1");
  QCOMPARE(w.label("Label4")->text(), "");
  QVERIFY(w.command2()->isVisible());
}

void MainWindowTest::gainingTheFocusErasesTheAnswer_data() {
  QTest::addColumn<bool>("byMouse");
  QTest::newRow("click into the box") << true;
  QTest::newRow("tab into the box") << false;
}

void MainWindowTest::gainingTheFocusErasesTheAnswer() {
  QFETCH(bool, byMouse);
  DrillWindow w;
  play(w, {"enter", "right", "enter", "enter"});
  QCOMPARE(w.focus(), "Command1");
  QVERIFY(!w.text1()->text().isEmpty());
  if (byMouse) {
    w.click(w.text1());
  } else {
    w.press(Qt::Key_Tab);
  }
  QCOMPARE(w.focus(), "Text1");
  QCOMPARE(w.text1()->text(), "");
}

// Hiding the focused "判定" would hand the focus along the tab order through
// the answer box, whose focus rule erases it.
void MainWindowTest::switchingWindowsKeepsTheAnswer() {
  DrillWindow w;
  play(w, {"enter", "type:1000"});
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QCOMPARE(w.text1()->text(), "1000");

  w.form()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.form()));
  QCOMPARE(w.focus(), "Text1");
  QCOMPARE(w.text1()->text(), "1000");
}

void MainWindowTest::contextMenuKeepsTheAnswer() {
  DrillWindow w;
  play(w, {"enter", "type:1000"});
  const QPoint centre = w.text1()->rect().center();
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, w.text1()->mapToGlobal(centre));
  QApplication::sendEvent(w.text1(), &menuKey);
  QWidget* menu = QApplication::activePopupWidget();
  QVERIFY(qobject_cast<QMenu*>(menu));
  QCOMPARE(w.text1()->text(), "1000");
  menu->close();
  QTRY_COMPARE(w.focus(), "Text1");
  QCOMPARE(w.text1()->text(), "1000");
}

void MainWindowTest::heldEnterPressesNoButton_data() {
  QTest::addColumn<Keys>("keys");
  QTest::newRow("struck") << Keys::Struck;
  QTest::newRow("reposted") << Keys::Reposted;
}

// After a right answer, a held Enter must leave "○" on show, with or without
// a screen reader listening.
void MainWindowTest::heldEnterPressesNoButton() {
  QFETCH(Keys, keys);
  DrillWindow w;
  w.setKeys(keys);
  play(w, {"enter", "right", "enter", "enter"});
  QCOMPARE(w.focus(), "Command1");
  for (int i = 0; i < 3; ++i) {
    if (keys == Keys::Reposted) {
      DrillWindow::repost(Qt::Key_Return, "\r", {}, true);
    } else {
      QTest::simulateEvent(w.form()->windowHandle(), true, Qt::Key_Return, {}, "\r", true);
    }
  }
  QCOMPARE(w.label("Label4")->text(), "○");
  QCOMPARE(w.label("Label2")->text(), "第1問");
  w.press(Qt::Key_Return);
  QCOMPARE(w.label("Label2")->text(), "第2問");
}

// X11 under load may deliver a repeat unmarked: a release and a press with
// one timestamp.
void MainWindowTest::unmarkedRepeatPressesNoButton() {
  DrillWindow w;
  play(w, {"enter", "right", "enter", "enter"});
  for (const auto type : {QEvent::KeyRelease, QEvent::KeyPress}) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
    key.setTimestamp(123456);
    QApplication::sendEvent(w.command1(), &key);
  }
  QCOMPARE(w.label("Label2")->text(), "第1問");
  QCOMPARE(w.label("Label4")->text(), "○");
}

namespace {

// Runs an X client tool to its end; false when it cannot run or fails.
bool runX11Tool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  return tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

}  // namespace

// Full-width characters as an X server delivers them, key by key, from a
// keyboard whose spare keys send them (as a Japanese keyboard layout may).
void MainWindowTest::fullWidthTypedOnARealKeyboard() {
  if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server");
  // Mapped once, while this program holds the server open: a keyboard
  // remapped for each key races with the program reading the new map.
  QVERIFY2(runX11Tool("xmodmap", {"-e", "keycode any = UFF0D", "-e", "keycode any = UFF0B", "-e",
                                  "keycode any = UFF16"}),
           "xmodmap failed (tools/setup test installs it)");
  DrillWindow w(mirvalde::testing::everyAddendThree());
  w.press(Qt::Key_Return);
  const struct {
    QString answer;
    QString mark;
  } attempts[] = {{"－６", "×"}, {"＋６", "○"}};
  for (const auto& attempt : attempts) {
    QVERIFY(runX11Tool("xdotool", {"type", "--delay", "20", attempt.answer}));
    QTRY_COMPARE(w.text1()->text(), attempt.answer);
    play(w, {"enter", "enter"});
    QCOMPARE(w.label("Label4")->text(), attempt.mark);
  }
}

// With every draw at the top of the range, each question asks (+(h-1))＋(+(h-1)).
void MainWindowTest::keyDownUntilReleasedPressesOnce_data() {
  QTest::addColumn<Keys>("keys");
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  for (const auto& [keys, route] :
       {std::pair{Keys::Struck, "struck"}, std::pair{Keys::Reposted, "reposted"}}) {
    QTest::addRow("Enter, %s", route) << keys << Qt::Key_Return << Qt::KeyboardModifiers{};
    QTest::addRow("keypad Enter, %s", route)
        << keys << Qt::Key_Enter << Qt::KeyboardModifiers{Qt::KeypadModifier};
    QTest::addRow("Space, %s", route) << keys << Qt::Key_Space << Qt::KeyboardModifiers{};
  }
}

// X11 asked for detectable auto-repeat sends a held key's repeats as presses
// alone, none of them marked, and the release once, when the key is let go;
// while a screen reader listens, Qt posts them again in that order, without
// timestamps. However many presses come, one press of the key presses one
// button: "判定" judges and "出題" stays unpressed until the key comes up.
// A key let go in another window is up when the learner comes back.
void MainWindowTest::keyDownUntilReleasedPressesOnce() {
  QFETCH(Keys, keys);
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  DrillWindow w;
  play(w, {"enter", "right", "enter"});
  w.setKeys(keys);
  QCOMPARE(w.focus(), "Command2");
  for (int i = 0; i < 4; ++i) w.keyDown(key, modifiers);
  w.keyUp(key, modifiers);
  QCOMPARE(w.label("Label4")->text(), "○");
  QCOMPARE(w.label("Label2")->text(), "第1問");
  QCOMPARE(w.focus(), "Command1");

  w.press(key, modifiers);
  QCOMPARE(w.label("Label2")->text(), "第2問");
  play(w, {"right", "enter"});
  w.keyDown(key, modifiers);  // on "判定", which Enter presses now and Space when let go
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  w.form()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.form()));
  if (key == Qt::Key_Space) w.press(key, modifiers);
  QCOMPARE(w.label("Label4")->text(), "○");
  w.press(key, modifiers);
  QCOMPARE(w.label("Label2")->text(), "第3問");
}

// Past the range limit that sum would be 1000 and its right answer kept out of
// the box; at the limit the widest question is still answered and the drill
// goes on.
void MainWindowTest::drillAtTheRangeLimitGoesOn() {
  DrillWindow w([] { return [] { return std::nextafter(1.0, 0.0); }; });
  const int rightAnswersToTheLimit = mirvalde::rangeLimit - mirvalde::Drill::initialRange;
  for (int question = 1; question <= rightAnswersToTheLimit + 3; ++question) {
    w.press(Qt::Key_Return);
    const int h = std::min(mirvalde::Drill::initialRange + question - 1, int{mirvalde::rangeLimit});
    QCOMPARE(w.label("Label3")->text(), QString("(+%1)＋(+%1)＝").arg(h - 1));
    play(w, {"right", "enter"});
    QCOMPARE(w.focus(), "Command2");
    w.press(Qt::Key_Return);
    QCOMPARE(w.label("Label4")->text(), "○");
    QCOMPARE(w.focus(), "Command1");
  }
  QCOMPARE(w.text1()->text(), "998");
}

// Posing 32767 questions by hand would take hours; the buttons are pressed
// directly up to the last few, which come from the keyboard.
void MainWindowTest::questionCounterAtItsLimit() {
  DrillWindow w([] { return [] { return 0.0; }; });
  constexpr int last = std::numeric_limits<std::int16_t>::max();
  while (w.form()->drill().questionNumber() < last - 2) {
    w.command1()->click();
    w.text1()->setText(QString::number(w.shownSum()));
    w.command2()->click();
  }
  for (const int heading : {last - 1, last, last, last}) {
    w.press(Qt::Key_Return);
    QCOMPARE(w.label("Label2")->text(), QString("第%1問").arg(heading));
    QCOMPARE(w.label("Label3")->text(), "(-500)＋(-500)＝");
    play(w, {"type:1", "enter", "enter"});
    QCOMPARE(w.label("Label4")->text(), "×");
    play(w, {"right", "enter", "enter"});
    QCOMPARE(w.label("Label4")->text(), "○");
    QCOMPARE(w.text1()->text(), "-1000");
  }
  const QLabel* heading = w.label("Label2");
  QVERIFY(heading->fontMetrics().horizontalAdvance(heading->text()) <= heading->width());
}

MIRVALDE_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
