// What Form1 tells assistive technology: the tree a screen reader walks, and
// what it is told, in which order, as the learner plays.
#include <QAccessible>
#include <QTest>

#include "drill_window.h"

using mirvalde::testing::DrillWindow;
using mirvalde::testing::play;

namespace {

// A report as a screen reader receives it: what happened to which control,
// and the role, name and description the control had at that moment; a
// screen reader speaks the description with the focus, the role and name of
// a notification as it appears.
struct Announcement {
  QAccessible::Event type;
  QString control;
  QAccessible::Role role;
  QString name;
  QString description;
};

QList<Announcement> announced;

void record(QAccessibleEvent* event) {
  QAccessibleInterface* control = event->accessibleInterface();
  announced.append({event->type(), event->object()->objectName(), control->role(),
                    control->text(QAccessible::Name), control->text(QAccessible::Description)});
}

// What appeared as notifications, in order.
QStringList notified() {
  QStringList names;
  for (const auto& report : announced) {
    if (report.type == QAccessible::ObjectShow && report.role == QAccessible::Notification) {
      names.append(report.name);
    }
  }
  return names;
}

Announcement lastFocus() {
  for (auto it = announced.crbegin(); it != announced.crend(); ++it) {
    if (it->type == QAccessible::Focus) return *it;
  }
  return {};
}

// A screen reader takes a caret move in a control that is focused by the
// time it looks, but not yet reported focused, for the focus itself,
// silently: the focus report that follows then has nothing new to say.
void verifyCaretMovesOnlyWhereReportedFocused() {
  QString focus;
  for (const auto& report : announced) {
    if (report.type == QAccessible::Focus) focus = report.control;
    if (report.type == QAccessible::TextCaretMoved) QCOMPARE(focus, report.control);
  }
}

// Every question reads (+3)＋(+3)＝.
DrillWindow threesDrill() { return DrillWindow(mirvalde::testing::everyAddendThree()); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void windowIsANamedFrame();
  void everyShownObjectIsNamed();
  void announcedWithTheFocus_data();
  void announcedWithTheFocus();
  void markIsNamedByItsMeaning_data();
  void markIsNamedByItsMeaning();
  void refusalIsNotified_data();
  void refusalIsNotified();
};

void AccessibilityTest::initTestCase() {
  // Qt reports to assistive technology only once it has found the
  // accessibility bus; from then on every report comes here instead.
  QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
  QAccessible::installUpdateHandler(record);
}

void AccessibilityTest::init() { announced.clear(); }

void AccessibilityTest::windowIsANamedFrame() {
  DrillWindow w;
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(w.form());
  QCOMPARE(form->role(), QAccessible::Window);
  QCOMPARE(form->text(QAccessible::Name), "Mirvalde");
}

// Once a question is posed every control is shown; none may be an unnamed
// object, and the pictures say what they show.
void AccessibilityTest::everyShownObjectIsNamed() {
  DrillWindow w = threesDrill();
  play(w, {"enter"});
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(w.form());
  for (int i = 0; i < form->childCount(); ++i) {
    QAccessibleInterface* child = form->child(i);
    const QString name = child->object()->objectName();
    if (child->state().invisible) continue;
    QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(name));
    if (child->role() == QAccessible::Graphic) {
      QVERIFY2(!child->text(QAccessible::Description).isEmpty(), qPrintable(name));
    }
  }
  // What the labels show stays readable: their names are their texts.
  for (const char* label : {"Label2", "Label3"}) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(w.label(label));
    QCOMPARE(shown->text(QAccessible::Name), w.label(label)->text());
  }
}

void AccessibilityTest::announcedWithTheFocus_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("focus");
  QTest::addColumn<QString>("description");

  const QString question = "第1問 プラス3 たす プラス3 は";
  const QString tooLarge = "999 より大きい数は入りません " + question;
  // clang-format off
  QTest::newRow("question posed") << QStringList{"enter"} << "Text1" << question;
  QTest::newRow("wrong") << QStringList{"enter", "type:5", "enter", "enter"}
                         << "Text1" << "不正解 もう一度 " + question;
  QTest::newRow("empty, by tab") << QStringList{"enter", "tab", "enter"}
                                 << "Text1" << "未入力 " + question;
  QTest::newRow("1000 enter") << QStringList{"enter", "type:1000", "enter"} << "Text1" << tooLarge;
  QTest::newRow("1000 tab") << QStringList{"enter", "type:1000", "tab"} << "Text1" << tooLarge;
  QTest::newRow("wrong after 1000") << QStringList{"enter", "type:1000", "enter", "type:7", "enter", "enter"}
                                    << "Text1" << "不正解 もう一度 " + question;
  QTest::newRow("right") << QStringList{"enter", "type:6", "enter", "enter"} << "Command1" << "正解";
  QTest::newRow("next question") << QStringList{"enter", "type:6", "enter", "enter", "enter"}
                                 << "Text1" << "第2問 プラス3 たす プラス3 は";
  QTest::newRow("wrong on question 2")
      << QStringList{"enter", "type:6", "enter", "enter", "enter", "type:5", "enter", "enter"}
      << "Text1" << "不正解 もう一度 第2問 プラス3 たす プラス3 は";
  // clang-format on
}

// The last focus event is what a screen reader announces; the description
// it carries must already be the new one when it is sent.
void AccessibilityTest::announcedWithTheFocus() {
  QFETCH(QStringList, steps);
  QFETCH(QString, focus);
  QFETCH(QString, description);
  DrillWindow w = threesDrill();
  announced.clear();
  play(w, steps);
  QTest::qWait(10);  // a focus reported again comes after the key's own handling
  QCOMPARE(w.focus(), focus);
  QCOMPARE(lastFocus().control, focus);
  QCOMPARE(lastFocus().description, description);
  verifyCaretMovesOnlyWhereReportedFocused();
}

void AccessibilityTest::markIsNamedByItsMeaning_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("mark");
  QTest::addColumn<QString>("name");

  QTest::newRow("before judging") << QStringList{"enter"} << ""
                                  << "未判定";
  QTest::newRow("empty") << QStringList{"enter", "tab", "enter"} << "？"
                         << "？ 未入力";
  QTest::newRow("wrong") << QStringList{"enter", "type:5", "enter", "enter"} << "×"
                         << "× 不正解";
  QTest::newRow("right") << QStringList{"enter", "type:6", "enter", "enter"} << "○"
                         << "○ 正解";
  QTest::newRow("next question cleared")
      << QStringList{"enter", "type:6", "enter", "enter", "enter"} << ""
      << "未判定";
}

// The label still draws the bare mark; only what is read of it changes.
void AccessibilityTest::markIsNamedByItsMeaning() {
  QFETCH(QStringList, steps);
  QFETCH(QString, mark);
  QFETCH(QString, name);
  DrillWindow w = threesDrill();
  play(w, steps);
  QCOMPARE(w.label("Label4")->text(), mark);
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(w.label("Label4"));
  QCOMPARE(label->text(QAccessible::Name), name);
}

void AccessibilityTest::refusalIsNotified_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("notices");

  // The reason, then the question again.
  const QString tooLarge = "999 より大きい数は入りません 第1問 プラス3 たす プラス3 は";
  // clang-format off
  QTest::newRow("1000 enter") << QStringList{"enter", "type:1000", "enter"} << QStringList{tooLarge};
  QTest::newRow("1000 tab") << QStringList{"enter", "type:1000", "tab"} << QStringList{tooLarge};
  QTest::newRow("1000 twice") << QStringList{"enter", "type:1000", "enter", "type:1000", "enter"}
                              << QStringList{tooLarge, tooLarge};
  QTest::newRow("999 enter") << QStringList{"enter", "type:999", "enter"} << QStringList{};
  QTest::newRow("wrong") << QStringList{"enter", "type:5", "enter", "enter"} << QStringList{};
  QTest::newRow("empty, by tab") << QStringList{"enter", "tab", "enter"} << QStringList{};
  // clang-format on
}

// The focus stays in the box, so a screen reader has no focus change to
// speak: the reason reaches it as a notification that appears, once for
// every answer refused.
void AccessibilityTest::refusalIsNotified() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, notices);
  DrillWindow w = threesDrill();
  announced.clear();
  play(w, steps);
  QTest::qWait(10);
  QCOMPARE(notified(), notices);
}

MIRVALDE_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
