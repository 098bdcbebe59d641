// What the layout relies on, whatever the numbers: every front end draws
// the expression and the answer box over the yellow strip, the two buttons
// in one place, and everything inside the form.
#include "design_table.h"

#include <gtest/gtest.h>

namespace mirvalde::design {
namespace {

bool contains(Rect outer, Rect inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

int right(Rect r) { return r.left + r.width; }
int bottom(Rect r) { return r.top + r.height; }

TEST(DesignTable, EveryControlInsideTheFormOnWholePixels) {
  for (const ControlDesign& design : controls) {
    SCOPED_TRACE(designerName(design.control));
    EXPECT_TRUE(contains(formTwips, design.twips));
    for (const int measure :
         {design.twips.left, design.twips.top, design.twips.width, design.twips.height}) {
      EXPECT_EQ(measure % twipsPerPixel, 0);
    }
  }
}

TEST(DesignTable, StripLiesBeneathExpressionAndBox) {
  const Rect strip = of(Control::Label5).twips;
  const Rect expression = of(Control::Label3).twips;
  const Rect box = of(Control::Text1).twips;
  EXPECT_TRUE(contains(strip, expression));
  EXPECT_TRUE(contains(strip, box));
  EXPECT_EQ(strip.left, expression.left);
  EXPECT_EQ(bottom(strip), bottom(expression));
  EXPECT_EQ(right(strip), right(box));
  // Drawn first, so that the others lie over it.
  EXPECT_EQ(controls.front().control, Control::Label5);
  EXPECT_TRUE(of(Control::Label5).caption.empty());
}

TEST(DesignTable, ButtonsShareARowAndOnlyTheyHaveCaptions) {
  EXPECT_EQ(of(Control::Command1).twips.top, of(Control::Command2).twips.top);
  for (const ControlDesign& design : controls) {
    SCOPED_TRACE(designerName(design.control));
    EXPECT_EQ(!design.caption.empty(), design.kind == Kind::Button);
    EXPECT_EQ(!design.picture.empty(), design.kind == Kind::Picture);
    EXPECT_EQ(design.font.has_value(), design.kind != Kind::Picture);
  }
}

TEST(DesignTable, FocusGoesFromPoseToTheBoxToJudge) {
  EXPECT_LT(of(Control::Command1).tabIndex, of(Control::Text1).tabIndex);
  EXPECT_LT(of(Control::Text1).tabIndex, of(Control::Command2).tabIndex);
  for (const ControlDesign& design : controls) {
    EXPECT_EQ(design.tabIndex.has_value(), design.kind != Kind::Picture);
  }
}

}  // namespace
}  // namespace mirvalde::design
