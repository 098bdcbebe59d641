// Form1's rules beyond the table of behaviours (behaviours_test.cpp): the
// drill they drive.
#include "form.h"

#include <gtest/gtest.h>

#include "recording_view.h"
#include "scripted_source.h"

namespace mirvalde {
namespace {

using testing::RecordingView;

// Right answers widen the range; the heading counts every question posed.
TEST(FormDrill, HeadingCountsQuestionsAndRightAnswersWiden) {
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
  EXPECT_EQ(view.text(Control::Label2), "第2問");
  EXPECT_EQ(form.drill().operandRange(), Drill::initialRange + 1);
}

}  // namespace
}  // namespace mirvalde
