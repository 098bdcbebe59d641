// Form1's rules over a view that records every effect in order and moves
// the focus as a toolkit does: a move into or out of the answer box runs the
// box's rules, nested in the move. Each row starts from a state, delivers one
// event and compares the effects, the focus and the state that follow.
#include "form.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "design_table.h"
#include "scripted_source.h"

namespace mirvalde {
namespace {

// Effects are written with the designer names, so every expected string below reads as "text
// Label2 …" or "focus Command1".
std::string nameOf(Control control) { return std::string(designerName(control)); }

// Stands in for the toolkit: each call from the form becomes one string in effects_, while shown_,
// focus_, texts_ and box_ keep what the screen would hold, so a test can check both the order of
// effects and where things end.
class RecordingView : public FormView {
 public:
  // Visibility starts from the design table's shownAtDesign flags, so before Load a focus move to
  // a control the form has not shown fails as it would on screen.
  RecordingView() {
    for (const auto& design : design::controls) {
      if (design.shownAtDesign) shown_.insert(design.control);
    }
  }

  // Must come before any typing or focus move, since those call back into the form through form_,
  // which starts null.
  void attach(Form& form) { form_ = &form; }

  // What the learner does, as the toolkit reports it.
  void type(const std::string& text) {
    // Each key reaches the form before the whole text is added to box_, and box_ grows whatever
    // the key handler did, so answer() returns the text from before this call while the keys are
    // handled.
    for (const char c : text) form_->text1_keypress(static_cast<unsigned char>(c));
    box_ += text;
  }
  /// A focus move the learner makes: Tab, or a mouse press on a control.
  void moveFocus(Control to) { setFocus(to); }

  [[nodiscard]] std::string answer() const override { return box_; }

  // The last text of each control stays in texts_ for text(); setting Text1 also replaces box_, so
  // the form emptying the box is seen by answer().
  void setText(Control control, std::string_view text) override {
    record("text " + nameOf(control) + ' ' + std::string(text));
    texts_[control] = text;
    if (control == Control::Text1) box_ = text;
  }

  // The effect is recorded before the check, so a failing row still shows where the hide came in
  // the sequence.
  void setShown(Control control, bool shown) override {
    record((shown ? "show " : "hide ") + nameOf(control));
    // A toolkit passes the focus of a control it hides on along the tab
    // order, where it may land in the answer box and erase it.
    if (!shown && control == focus_)
      ADD_FAILURE() << "hid " << nameOf(control) << " with the focus";
    if (shown) {
      shown_.insert(control);
    } else {
      shown_.erase(control);
    }
  }

  // A move to the control already focused is still recorded, but runs neither of the box's rules.
  void setFocus(Control control) override {
    record("focus " + nameOf(control));
    if (!shown_.contains(control)) ADD_FAILURE() << "focus to hidden " << nameOf(control);
    if (control == focus_) return;
    const Control from = focus_;
    // focus_ changes before the box's lost-focus rules run, so when those rules move the focus
    // back, as a refusal does, the nested setFocus sees Command2 as the place it leaves.
    focus_ = control;
    if (from == Control::Text1) {
      record("lostfocus");
      form_->text1_lostfocus();
    }
    // gotfocus runs with focus_ already set, so the box's got-focus rules, which empty it, appear
    // after "focus Text1" in the effects.
    if (control == Control::Text1 && focus_ == Control::Text1) {
      record("gotfocus");
      form_->text1_gotfocus();
    }
  }

  void setSpokenName(Control control, std::string_view name) override {
    record("name " + nameOf(control) + ' ' + std::string(name));
  }

  void tell(Control control, std::string_view news) override {
    record("tell " + nameOf(control) + ' ' + std::string(news));
  }

  // Returns the effects and leaves the list empty; the test uses this to drop the setup's effects
  // before the event under test.
  [[nodiscard]] std::vector<std::string> takeEffects() { return std::exchange(effects_, {}); }
  [[nodiscard]] Control focus() const { return focus_; }
  [[nodiscard]] bool shown(Control control) const { return shown_.contains(control); }
  [[nodiscard]] std::string text(Control control) const {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
  }

 private:
  void record(std::string effect) { effects_.push_back(std::move(effect)); }

  Form* form_ = nullptr;
  std::string box_;
  // Form1 never takes the focus, so the first real move runs no lost-focus rules.
  Control focus_ = Control::Form1;  // nothing focused yet
  std::set<Control> shown_;
  std::map<Control, std::string> texts_;
  std::vector<std::string> effects_;
};

// The learner's steps that bring the form to a state, and the event under test.
enum class Step { Load, Pose, Judge, Enter, TabToBox, TabToJudge, MouseOnJudge, Type };

// One learner step; text is read only by Step::Type.
struct Action {
  Step step;
  std::string text = {};  // for Type
};

// Turns a step into the handler calls and focus moves a toolkit would make for it, in the same
// order.
void perform(Form& form, RecordingView& view, const Action& action) {
  switch (action.step) {
    case Step::Load:
      form.form1_load();
      break;
    case Step::Pose:
      form.command1_click();
      break;
    case Step::Judge:
      form.command2_click();
      break;
    case Step::Enter:
      // Enter goes to the key handler alone; box_ is not changed, since Enter adds no character.
      form.text1_keypress(enterKey);
      break;
    case Step::TabToBox:
      view.moveFocus(Control::Text1);
      break;
    case Step::TabToJudge:
      view.moveFocus(Control::Command2);
      break;
    // The focus moves first, so the box's lost-focus rules, such as refusing 1000, run before the
    // click; in the refused row the click adds no effect after them.
    case Step::MouseOnJudge:  // the press takes the focus, the release clicks
      view.moveFocus(Control::Command2);
      form.command2_click();
      break;
    case Step::Type:
      view.type(action.text);
      break;
  }
}

const Action load{Step::Load};
const Action pose{Step::Pose};
const Action judge{Step::Judge};
const Action enter{Step::Enter};
// Builds a typing step; load, pose, judge and enter need no text.
Action type(std::string text) { return {Step::Type, std::move(text)}; }

// One test case: the event's effects are compared in order, then focus, state, Label4 and Text1 as
// they stand afterwards.
struct Row {
  const char* name;
  std::vector<Action> before;  // from a fresh form, effects not compared
  Action event;
  std::vector<std::string> effects;
  Control focus;
  FormState state;
  std::string mark;  // Label4 afterwards
  std::string box;   // Text1 afterwards
};

// Every question asks (+3)＋(+3)＝, spoken in words: the sum is 6.
const std::string q1 = "第1問 プラス3 たす プラス3 は";
// Differs from q1 only in the heading, because the scripted source gives +3 for every addend.
const std::string q2 = "第2問 プラス3 たす プラス3 は";

// What "出題" does from either state it is shown in, to the heading given.
std::vector<std::string> posed(const std::string& heading, const std::string& question) {
  // Text1 is emptied twice: once directly, then again by its got-focus rules nested in "focus
  // Text1"; Command1 is hidden only after the focus has left it, since hiding the focused control
  // fails the test.
  return {"text Label2 " + heading,
          "text Text1 ",
          "text Label4 ",
          "name Label4 未判定",
          "text Label3 (+3)＋(+3)＝",
          "show Command2",
          "show Label2",
          "show Label3",
          "show Label4",
          "show Label5",
          "show Text1",
          "tell Text1 " + question,
          "focus Text1",
          "gotfocus",
          "text Text1 ",
          "hide Command1"};
}

// The box gives the focus up to "判定" and takes it straight back from an answer above 999.
const std::vector<std::string> refused = {
    "focus Command2", "lostfocus", "tell Text1 999 より大きい数は入りません " + q1,
    "focus Text1",    "gotfocus",  "text Text1 "};

// A wrong answer empties the box and puts the focus back in it before hiding Command1, then shows
// Command2 again for the same question.
const std::vector<std::string> wrong = {"text Label4 ×", "name Label4 × 不正解",
                                        "text Text1 ",   "tell Text1 不正解 もう一度 " + q1,
                                        "focus Text1",   "gotfocus",
                                        "text Text1 ",   "hide Command1",
                                        "show Command2"};

// Command1 is shown and told before it takes the focus, and Command2 is hidden only once the focus
// has left it.
const std::vector<std::string> right = {"text Label4 ○",  "name Label4 ○ 正解",
                                        "show Command1",  "tell Command1 正解",
                                        "focus Command1", "hide Command2"};

// An empty answer keeps the state, so nothing is shown or hidden; the focus simply returns to the
// box, which its rules empty again.
const std::vector<std::string> empty = {
    "text Label4 ？", "name Label4 ？ 未入力", "tell Text1 未入力 " + q1, "focus Text1", "gotfocus",
    "text Text1 "};

using enum Control;
using enum FormState;

// clang-format off
const Row rows[] = {
    {"load: idle, focus on 出題", {}, load,
     {"text Label2 第0問", "text Text1 ", "text Label4 ", "name Label4 未判定", "show Command1",
      "hide Command2", "focus Command1"},
     Command1, Idle, "", ""},
    {"idle, 出題: question 1", {load}, pose, posed("第1問", q1), Text1, Asking, "", ""},
    {"answered, 出題: question 2, mark and box cleared", {load, pose, type("6"), enter, judge},
     pose, posed("第2問", q2), Text1, Asking, "", ""},

    {"asking, Enter in an empty box: nothing", {load, pose}, enter, {}, Text1, Asking, "", ""},
    {"asking, a digit: nothing", {load, pose}, type("5"), {}, Text1, Asking, "", "5"},
    {"asking, Enter after 5: on to 判定", {load, pose, type("5")}, enter,
     {"focus Command2", "lostfocus"}, Command2, Asking, "", "5"},
    {"asking, Enter after 999: on to 判定", {load, pose, type("999")}, enter,
     {"focus Command2", "lostfocus"}, Command2, Asking, "", "999"},
    {"asking, Enter after -1000: on to 判定", {load, pose, type("-1000")}, enter,
     {"focus Command2", "lostfocus"}, Command2, Asking, "", "-1000"},
    {"asking, Enter after 1000: refused, box emptied", {load, pose, type("1000")}, enter,
     refused, Text1, Asking, "", ""},
    {"asking, Enter after 999.5: refused", {load, pose, type("999.5")}, enter,
     refused, Text1, Asking, "", ""},
    {"asking, Enter after full-width 1000: refused", {load, pose, type("１０００")}, enter,
     refused, Text1, Asking, "", ""},
    {"asking, Enter after x1000: reads 0, on to 判定", {load, pose, type("x1000")}, enter,
     {"focus Command2", "lostfocus"}, Command2, Asking, "", "x1000"},
    {"asking, Tab with 1000: refused", {load, pose, type("1000")}, {Step::TabToJudge},
     refused, Text1, Asking, "", ""},
    {"asking, Tab with 5: keeps the answer", {load, pose, type("5")}, {Step::TabToJudge},
     {"focus Command2", "lostfocus"}, Command2, Asking, "", "5"},
    {"asking, on 判定, back into the box: erased", {load, pose, type("5"), enter},
     {Step::TabToBox}, {"focus Text1", "gotfocus", "text Text1 "}, Text1, Asking, "", ""},

    {"asking, 判定 on an empty box: ？", {load, pose, {Step::TabToJudge}}, judge, empty,
     Text1, Asking, "？", ""},
    {"asking, 判定 on a blank: not empty, ×", {load, pose, type(" "), enter}, judge, wrong,
     Text1, Asking, "×", ""},
    {"asking, 判定 on 5: ×, emptied, same question", {load, pose, type("5"), enter}, judge, wrong,
     Text1, Asking, "×", ""},
    {"asking after ×, 判定 on 6: ○", {load, pose, type("5"), enter, judge, type("6"), enter},
     judge, right, Command1, Answered, "○", "6"},
    {"asking, 判定 on 6: ○, the answer stays", {load, pose, type("6"), enter}, judge, right,
     Command1, Answered, "○", "6"},
    {"asking, 判定 on full-width ６: ○", {load, pose, type("６"), enter}, judge, right,
     Command1, Answered, "○", "６"},
    {"asking, mouse on 判定 with 1000: refused, not judged", {load, pose, type("1000")},
     {Step::MouseOnJudge}, refused, Text1, Asking, "", ""},
    {"asking, mouse on 判定 after a refusal by Enter: ？", {load, pose, type("1000"), enter},
     {Step::MouseOnJudge}, {"focus Command2", "lostfocus", "text Label4 ？",
      "name Label4 ？ 未入力", "tell Text1 未入力 " + q1, "focus Text1", "gotfocus", "text Text1 "},
     Text1, Asking, "？", ""},
    {"asking, mouse on 判定 with 6: ○", {load, pose, type("6")}, {Step::MouseOnJudge},
     {"focus Command2", "lostfocus", "text Label4 ○", "name Label4 ○ 正解", "show Command1",
      "tell Command1 正解", "focus Command1", "hide Command2"},
     Command1, Answered, "○", "6"},

    {"answered, into the box: erased", {load, pose, type("6"), enter, judge}, {Step::TabToBox},
     {"focus Text1", "gotfocus", "text Text1 "}, Text1, Answered, "○", ""},
    {"answered, Enter in the box: 判定 is hidden, nothing",
     {load, pose, type("6"), enter, judge, {Step::TabToBox}, type("5")}, enter, {},
     Text1, Answered, "○", "5"},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class FormRules : public ::testing::TestWithParam<Row> {};

// Each row gets a fresh view and form, replays its steps, and discards their effects so only the
// event's own are compared.
TEST_P(FormRules, EffectsInOrder) {
  const Row& row = GetParam();
  RecordingView view;
  Form form(view, testing::everyAddendThree());
  // Attached before the first step, because Load and later steps call back into the form through
  // the view.
  view.attach(form);
  for (const Action& action : row.before) perform(form, view, action);
  (void)view.takeEffects();

  perform(form, view, row.event);
  EXPECT_EQ(view.takeEffects(), row.effects);
  EXPECT_EQ(view.focus(), row.focus);
  EXPECT_EQ(form.state(), row.state);
  EXPECT_EQ(view.text(Label4), row.mark);
  EXPECT_EQ(view.answer(), row.box);
  // What shows follows from the state alone.
  EXPECT_EQ(view.shown(Command1), row.state != Asking);
  EXPECT_EQ(view.shown(Command2), row.state == Asking);
  // The answer area stays hidden until the first question, then shows in both later states.
  for (const Control control : answerArea) EXPECT_EQ(view.shown(control), row.state != Idle);
}

// Rows are named by index, since their descriptions hold spaces and Japanese text that test names
// cannot contain.
INSTANTIATE_TEST_SUITE_P(EachStateAndEvent, FormRules, ::testing::ValuesIn(rows),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

// Right answers widen the range; the heading counts every question posed.
TEST(FormDrill, HeadingCountsQuestionsAndRightAnswersWiden) {
  // Traced: question 1, 7 is wrong and re-asks question 1 with the box emptied, 6 is right, then
  // 出題 poses question 2; two questions posed and one right answer give 第2問 and a range one above
  // the initial one.
  RecordingView view;
  Form form(view, testing::everyAddendThree());
  view.attach(form);
  form.form1_load();
  form.command1_click();
  view.type("7");
  form.text1_keypress(enterKey);
  form.command2_click();
  view.type("6");
  form.text1_keypress(enterKey);
  form.command2_click();
  form.command1_click();
  EXPECT_EQ(view.text(Label2), "第2問");
  EXPECT_EQ(form.drill().operandRange(), Drill::initialRange + 1);
}

}  // namespace
}  // namespace mirvalde
