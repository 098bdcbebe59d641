// The table of the drill's behaviours (tests/common/behaviours.json) played
// on the rules alone, over a recording view that moves the focus as a
// toolkit does: Enter and Space press the focused button, Tab goes round the
// shown controls as the design table says, a click takes the focus before
// it presses. Every row also holds the view's own checks: nothing hidden
// with the focus, no focus to a hidden control, news told before the focus
// lands. A row with a case for a sum of 0 is played on such a question too.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "design_table.h"
#include "form.h"
#include "recording_view.h"
#include "scripted_source.h"

namespace mirvalde {
namespace {

using nlohmann::json;
using testing::RecordingView;

// A row, played on a question whose sum is not 0 or, for a row that says
// what then differs, on one whose sum is 0.
struct Played {
  json row;
  bool sumZero;
};

void PrintTo(const Played& played, std::ostream* out) {
  *out << played.row["name"].get<std::string>() << (played.sumZero ? ", sum 0" : "");
}

std::vector<Played> table() {
  std::ifstream file(MIRVALDE_BEHAVIOURS);
  const json table = json::parse(file);
  std::vector<Played> played;
  for (const json& row : table["rows"]) {
    played.push_back({row, false});
    if (row.contains("whenSumIsZero")) played.push_back({row, true});
  }
  return played;
}

// The sum of the expression on show, worked out as a learner would.
int shownSum(const RecordingView& view) {
  static const std::regex term(R"(\(([+-]\d+)\)|0)");
  const std::string expression = view.text(Control::Label3);
  int sum = 0;
  for (std::sregex_iterator it(expression.begin(), expression.end(), term), end; it != end; ++it) {
    if ((*it)[1].matched) sum += std::stoi((*it)[1].str());
  }
  return sum;
}

std::string fullWidth(const std::string& narrow) {
  std::string wide;
  for (const char c : narrow)
    wide += c == '-' ? "－" : std::string("０１２３４５６７８９").substr(3 * (c - '0'), 3);
  return wide;
}

// The toolkit's part: a key or a click reaches the control it is meant for.
class Player {
 public:
  explicit Player(bool sumZero)
      : form_(view_, sumZero ? testing::everySumZero() : testing::everyAddendThree()) {
    view_.attach(form_);
    form_.form1_load();
  }

  void play(const std::string& step) {
    view_.beginEvent();
    const Control focus = view_.focus();
    if (step == "enter" || step == "keypad enter" || (step == "space" && focus != Control::Text1)) {
      press(focus);
    } else if (step == "tab" || step == "backtab") {
      const auto shown = [this](Control control) { return view_.shown(control); };
      if (const auto next = design::nextInTabOrder(focus, step == "backtab", shown)) {
        view_.moveFocus(*next);
      }
    } else if (step == "click pose" || step == "click judge") {
      const Control button = step == "click pose" ? Control::Command1 : Control::Command2;
      // The press takes the focus, and the box's rule may take it back;
      // the release clicks all the same.
      view_.moveFocus(button);
      view_.beginEvent();
      click(button);
    } else if (step == "click box") {
      view_.moveFocus(Control::Text1);
    } else if (step == "right" || step == "right in full width") {
      right_ = std::to_string(shownSum(view_));
      if (step != "right") right_ = fullWidth(right_);
      view_.type(right_);
    } else if (step == "wrong") {
      view_.type(std::to_string(shownSum(view_) + 1));
    } else if (step == "space") {
      view_.type(" ");
    } else if (step.starts_with("type:")) {
      view_.type(step.substr(5));
    } else {
      throw std::invalid_argument("no such step: " + step);
    }
  }

  [[nodiscard]] const RecordingView& view() const { return view_; }
  [[nodiscard]] const std::string& right() const { return right_; }
  [[nodiscard]] FormState state() const { return form_.state(); }

 private:
  void press(Control control) {
    if (control == Control::Text1) form_.text1_keypress(enterKey);
    click(control);
  }

  void click(Control control) {
    if (control == Control::Command1) form_.command1_click();
    if (control == Control::Command2) form_.command2_click();
  }

  RecordingView view_;
  Form form_;
  std::string right_;
};

FormState formState(const std::string& state) {
  if (state == "idle") return FormState::Idle;
  if (state == "asking") return FormState::Asking;
  if (state == "answered") return FormState::Answered;
  throw std::invalid_argument("no such state: " + state);
}

class Behaviours : public ::testing::TestWithParam<Played> {};

TEST_P(Behaviours, PlayedOnTheRules) {
  const auto& [row, sumZero] = GetParam();
  Player player(sumZero);
  for (const auto& step : row["steps"]) player.play(step.get<std::string>());
  const RecordingView& view = player.view();
  json expect = row["expect"];
  if (sumZero) {
    ASSERT_EQ(shownSum(view), 0) << view.text(Control::Label3);
    expect.update(row["whenSumIsZero"]);
  }

  const std::string state = expect["state"];
  EXPECT_EQ(player.state(), formState(state));
  EXPECT_EQ(view.shown(Control::Command1), state != "asking");
  EXPECT_EQ(view.shown(Control::Command2), state == "asking");
  for (const Control control : answerArea) EXPECT_EQ(view.shown(control), state != "idle");
  // Only the fields the row gives.
  const auto given = [&](const char* field) { return expect.value(field, std::string()); };
  if (expect.contains("mark")) {
    EXPECT_EQ(view.text(Control::Label4), given("mark"));
  }
  if (expect.contains("answer")) {
    EXPECT_EQ(view.answer(), given("answer") == "RIGHT" ? player.right() : given("answer"));
  }
  if (expect.contains("focus")) {
    EXPECT_EQ(designerName(view.focus()), given("focus"));
  }
  if (expect.contains("heading")) {
    EXPECT_EQ(view.text(Control::Label2), given("heading"));
  }
  if (expect.contains("told") && expect["told"].is_null()) {
    EXPECT_EQ(view.told(), "");
  } else if (expect.contains("told")) {
    EXPECT_TRUE(view.told().starts_with(given("told"))) << view.told();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Behaviours, ::testing::ValuesIn(table()), [](const auto& info) {
  std::string name = "row" + std::to_string(info.index) + '_';
  for (const char c : info.param.row["name"].template get<std::string>()) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return info.param.sumZero ? name + "_sumZero" : name;
});

}  // namespace
}  // namespace mirvalde
