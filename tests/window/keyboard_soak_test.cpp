// A long drill driven by a seeded learner who types right, wrong and odd
// answers, tabs about and clicks into the box and on the buttons. After every
// step the window must agree with a small model of its three states (Idle,
// Asking, Answered), and the learner must always have a way on.
//
// MIRVALDE_SOAK_CYCLES sets how many questions are posed (CI runs 20000 under
// the sanitizers); MIRVALDE_SOAK_SEED picks another learner.
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "answer_box.h"
#include "drill_window.h"

using mirvalde::testing::DrillWindow;

namespace {

enum class State { Idle, Asking, Answered };

// What the window should show, and the addends it should have drawn.
struct Model {
  State state = State::Idle;
  QString focus = "Command1";
  QString box;
  QString mark;
  int questions = 0;
  int rightAnswers = 0;
  double first = 0;
  double second = 0;

  [[nodiscard]] int range() const {
    return std::min(mirvalde::Drill::initialRange + rightAnswers, int{mirvalde::rangeLimit});
  }
  [[nodiscard]] int sum() const { return static_cast<int>(first + second); }
};

// The drill's random source, remembering the last two draws.
struct RecordedDraws {
  std::mt19937_64 engine;
  std::array<double, 2> last{};
  int count = 0;
};

// The learner's answers, each typed after the text already in the box.
enum class Answer { Right, Wrong, Nothing, Above999, BelowMinus1000, Letters, FullWidth, VeryLong };

constexpr int veryLong = 100000;

class Soak {
 public:
  Soak(unsigned seed, std::shared_ptr<RecordedDraws> draws)
      : learner_(seed), draws_(std::move(draws)), w_([draws = draws_] {
          return [draws] {
            const double r = mirvalde::unitInterval(draws->engine());
            draws->last[draws->count++ % 2] = r;
            return r;
          };
        }) {}

  void run(int cycles);
  [[nodiscard]] const Model& model() const { return model_; }

 private:
  int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(learner_); }
  void step();
  void typeAnswer(Answer kind);
  [[nodiscard]] QString answerText(Answer kind);
  void strike(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void enter();
  void tab();
  void clickBox();
  void clickButton();
  bool moveFocusOffTheBox(const QString& to);
  void focusTheBox();
  void pose();
  void judge();
  void compare() const;

  std::mt19937 learner_;
  std::shared_ptr<RecordedDraws> draws_;
  DrillWindow w_;
  Model model_;
  QElapsedTimer sinceButtonKey_;
};

void Soak::run(int cycles) {
  sinceButtonKey_.start();
  compare();
  while (model_.questions < cycles && !QTest::currentTestFailed()) step();
}

// One learner's action. Every action can come in every situation; the
// weights, by where the focus is, keep the drill moving.
void Soak::step() {
  enum Action { Type, Enter, Tab, ClickBox, ClickButton };
  static const std::array<std::discrete_distribution<int>, 3> weights = {{
      {70, 10, 8, 6, 6},  // in an empty answer box
      {15, 65, 8, 6, 6},  // in a box holding an answer
      {10, 70, 8, 6, 6},  // on a button
  }};
  const int situation = model_.focus != "Text1" ? 2 : model_.box.isEmpty() ? 0 : 1;
  switch (auto weighted = weights[situation]; weighted(learner_)) {
    case Type: {
      static constexpr Answer mix[] = {Answer::Right,     Answer::Right,          Answer::Right,
                                       Answer::Right,     Answer::Right,          Answer::Right,
                                       Answer::Right,     Answer::Right,          Answer::Wrong,
                                       Answer::Wrong,     Answer::Nothing,        Answer::Above999,
                                       Answer::Above999,  Answer::BelowMinus1000, Answer::Letters,
                                       Answer::FullWidth, Answer::FullWidth};
      // About one answer in 170 is very long.
      const int kind = pick(std::size(mix) * 10 + 1);
      typeAnswer(kind == std::size(mix) * 10 ? Answer::VeryLong : mix[kind / 10]);
      break;
    }
    case Enter:
      enter();
      break;
    case Tab:
      tab();
      break;
    case ClickBox:
      clickBox();
      break;
    default:
      clickButton();
  }
  compare();
}

QString Soak::answerText(Answer kind) {
  using mirvalde::testing::fullWidth;
  const int sum = model_.sum();
  switch (kind) {
    case Answer::Right:
      return QString::number(sum);
    case Answer::Wrong:
      return QString::number(sum + (pick(2) ? 1 : -1) * (1 + pick(20)));
    case Answer::Nothing:
      return {};
    case Answer::Above999:
      return QString::number(1000 + pick(100000));
    case Answer::BelowMinus1000:
      return QString::number(-1000 - pick(100000));
    case Answer::Letters:
      return QStringList{"abc", "x", "Q", "zz"}.at(pick(4));
    case Answer::FullWidth:
      return fullWidth(QString::number(sum + (pick(3) ? 0 : 1)));
    case Answer::VeryLong:
      switch (pick(3)) {
        case 0:  // the sum, then more than the box holds: cut, it still reads the sum
          return QString::number(sum) + QString(veryLong, 'x');
        case 1:  // the cut leaves only zeros
          return QString(veryLong, '0') + QString::number(sum);
        default:  // a number far above the limit
          return "1" + QString(veryLong - 1, '0');
      }
  }
  return {};
}

// Typed keys and input-method text reach whatever has the focus; a button
// takes none of it. Very long texts come through the clipboard.
void Soak::typeAnswer(Answer kind) {
  const QString text = answerText(kind);
  strike(Qt::Key_End);  // a click may have put the cursor mid-text
  if (kind == Answer::VeryLong) {
    QApplication::clipboard()->setText(text);
    strike(Qt::Key_V, Qt::ControlModifier);
  } else if (kind == Answer::FullWidth) {
    w_.type(text);
  } else {
    for (const QChar c : text) QTest::keyClick(w_.form()->windowHandle(), c.toLatin1());
  }
  if (model_.focus == "Text1") model_.box = (model_.box + text).left(mirvalde::answerBoxMaxLength);
}

// A held key repeats as a press at the timestamp of the release before it,
// and the window ignores such a repeat on a button: leave a millisecond.
void Soak::strike(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const bool buttonKey = key == Qt::Key_Return && model_.focus != "Text1";
  if (buttonKey) {
    while (sinceButtonKey_.nsecsElapsed() < 1'100'000) QThread::usleep(100);
  }
  QTest::keyClick(w_.form()->windowHandle(), key, modifiers);
  if (key == Qt::Key_Return) sinceButtonKey_.restart();
}

void Soak::enter() {
  strike(Qt::Key_Return);
  if (model_.focus == "Command1") {
    pose();
  } else if (model_.focus == "Command2") {
    judge();
  } else if (!model_.box.isEmpty() && model_.state == State::Asking) {
    moveFocusOffTheBox("Command2");
  }
}

// Tab or Backtab: in Asking and Answered two controls take the focus, and
// either key moves between them; in Idle "出題" keeps it.
void Soak::tab() {
  strike(pick(2) ? Qt::Key_Tab : Qt::Key_Backtab);
  if (model_.state == State::Idle) return;
  if (model_.focus == "Text1") {
    moveFocusOffTheBox(model_.state == State::Asking ? "Command2" : "Command1");
  } else {
    focusTheBox();
  }
}

void Soak::clickBox() {
  if (model_.state == State::Idle) return;
  w_.click(w_.text1());
  if (model_.focus != "Text1") focusTheBox();
}

// The press takes the focus first, so the box's rule may pull it back; the
// release still clicks the button. "判定" then judges nothing: the box it
// would judge was emptied by the refusal. "出題" poses all the same.
void Soak::clickButton() {
  const bool asking = model_.state == State::Asking;
  w_.click(asking ? w_.command2() : w_.command1());
  bool refused = false;
  if (model_.focus == "Text1") {
    refused = !moveFocusOffTheBox(asking ? "Command2" : "Command1");
  } else {
    model_.focus = asking ? "Command2" : "Command1";
  }
  if (!asking) {
    pose();
  } else if (!refused) {
    judge();
  }
}

// An answer above the limit keeps the focus in the box, which empties it;
// false then.
bool Soak::moveFocusOffTheBox(const QString& to) {
  if (mirvalde::readNumber(model_.box.toStdString()) > mirvalde::answerLimit) {
    model_.box.clear();
    return false;
  }
  model_.focus = to;
  return true;
}

void Soak::focusTheBox() {
  model_.focus = "Text1";
  model_.box.clear();
}

void Soak::pose() {
  ++model_.questions;
  const double h = model_.range();
  const int count = draws_->count;
  model_.first = std::floor(draws_->last[(count - 2) % 2] * h * 2) - h;
  model_.second = std::floor(draws_->last[(count - 1) % 2] * h * 2) - h;
  model_.state = State::Asking;
  model_.mark.clear();
  focusTheBox();
}

void Soak::judge() {
  if (model_.box.isEmpty()) {
    model_.mark = "？";
    focusTheBox();
  } else if (mirvalde::readNumber(model_.box.toStdString()) == model_.sum()) {
    model_.mark = "○";
    ++model_.rightAnswers;
    model_.state = State::Answered;
    model_.focus = "Command1";
  } else {
    model_.mark = "×";
    focusTheBox();
  }
}

void Soak::compare() const {
  const Model& m = model_;
  QCOMPARE(w_.label("Label2")->text(), QString("第%1問").arg(m.questions));
  if (m.questions > 0) {
    QCOMPARE(w_.label("Label3")->text(),
             QString::fromStdString(mirvalde::expression(static_cast<float>(m.first),
                                                         static_cast<std::int16_t>(m.second))));
  }
  QCOMPARE(w_.label("Label4")->text(), m.mark);
  QCOMPARE(w_.command1()->isVisible(), m.state != State::Asking);
  QCOMPARE(w_.command2()->isVisible(), m.state == State::Asking);
  QCOMPARE(w_.text1()->isVisible(), m.state != State::Idle);
  QCOMPARE(w_.focus(), m.focus);
  QCOMPARE(w_.text1()->text(), m.box);
  QCOMPARE(w_.form()->drill().operandRange(), m.range());
  // A way on: "出題" to press, or a right answer that the box lets through.
  if (m.state == State::Asking) {
    QVERIFY(m.sum() <= mirvalde::answerLimit);
  } else {
    QVERIFY(w_.command1()->isEnabled());
  }
}

int fromEnvironment(const char* name, int otherwise) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : otherwise;
}

}  // namespace

class KeyboardSoakTest : public QObject {
  Q_OBJECT

 private slots:
  void longDrillAgreesWithTheModel();
};

void KeyboardSoakTest::longDrillAgreesWithTheModel() {
  // Enough questions by default to pass the range limit on the way.
  const int cycles = fromEnvironment("MIRVALDE_SOAK_CYCLES", 1000);
  const auto seed = static_cast<unsigned>(fromEnvironment("MIRVALDE_SOAK_SEED", 2026));
  auto draws = std::make_shared<RecordedDraws>();
  draws->engine.seed(seed);
  QElapsedTimer timer;
  timer.start();
  Soak soak(seed, draws);
  soak.run(cycles);
  if (QTest::currentTestFailed()) {
    qWarning("seed %u: the window left the model at question %d", seed, soak.model().questions);
    return;
  }
  QCOMPARE(soak.model().questions, cycles);
  qInfo("%d questions, %d right answers, range %d, in %.1f s", soak.model().questions,
        soak.model().rightAnswers, soak.model().range(), timer.elapsed() / 1000.0);
  if (cycles >= mirvalde::rangeLimit) QCOMPARE(soak.model().range(), int{mirvalde::rangeLimit});
}

MIRVALDE_TEST_MAIN(KeyboardSoakTest)
#include "keyboard_soak_test.moc"
