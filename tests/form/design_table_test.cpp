// What the layout relies on, whatever the numbers: every front end draws
// the expression and the answer box over the yellow strip, the two buttons
// in one place, and everything inside the form. Checked as the table is
// compiled; the tab order's own check stands beside the table.
#include "design_table.h"

#include <array>
#include <optional>

namespace mirvalde::design {
namespace {

constexpr bool contains(Rect outer, Rect inner) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

constexpr int right(Rect r) { return r.left + r.width; }
constexpr int bottom(Rect r) { return r.top + r.height; }

// Every control inside the form, on whole pixels.
static_assert([] {
  for (const ControlDesign& design : controls) {
    if (!contains(formTwips, design.twips)) return false;
    for (const int measure :
         {design.twips.left, design.twips.top, design.twips.width, design.twips.height}) {
      if (measure % twipsPerPixel != 0) return false;
    }
  }
  return true;
}());

// The strip lies beneath the expression and the box, and is drawn first,
// so that they lie over it.
constexpr Rect strip = of(Control::Label5).twips;
constexpr Rect expression = of(Control::Label3).twips;
constexpr Rect box = of(Control::Text1).twips;
static_assert(contains(strip, expression) && contains(strip, box));
static_assert(strip.left == expression.left && bottom(strip) == bottom(expression) &&
              right(strip) == right(box));
static_assert(controls.front().control == Control::Label5);

// The buttons share a row; only they have captions, only pictures have
// pictures and no font; every control but the pictures takes its turn.
static_assert(of(Control::Command1).twips.top == of(Control::Command2).twips.top);
static_assert([] {
  for (const ControlDesign& design : controls) {
    if (design.caption.empty() == (design.kind == Kind::Button)) return false;
    if (design.picture.empty() == (design.kind == Kind::Picture)) return false;
    if (design.font.has_value() != (design.kind != Kind::Picture)) return false;
    if (design.tabIndex.has_value() != (design.kind != Kind::Picture)) return false;
  }
  return true;
}());

// Tab round the shown controls, from each place the focus can be in: the
// page and the rules' test player both take it from here.
struct TabCase {
  std::array<bool, 3> shown;  // Command1, Text1, Command2
  std::optional<Control> from;
  bool backwards;
  std::optional<Control> to;
};
constexpr std::array<bool, 3> idle{true, false, false};
constexpr std::array<bool, 3> asking{false, true, true};
constexpr std::array<bool, 3> answered{true, true, false};
// clang-format off
constexpr std::array tabCases{
    TabCase{answered, Control::Command1, false, Control::Text1},
    TabCase{answered, Control::Text1,    false, Control::Command1},  // round past the end
    TabCase{answered, Control::Command1, true,  Control::Text1},     // and past the start
    TabCase{asking,   Control::Text1,    false, Control::Command2},
    TabCase{asking,   Control::Command2, true,  Control::Text1},
    TabCase{asking,   std::nullopt,      false, Control::Text1},     // from outside the form
    TabCase{asking,   std::nullopt,      true,  Control::Command2},
    TabCase{asking,   Control::Command1, false, Control::Text1},     // from a control just hidden
    TabCase{asking,   Control::Label3,   true,  Control::Command2},  // from one that takes no turn
    TabCase{idle,     Control::Command1, false, Control::Command1},  // alone: stays
    TabCase{{},       Control::Command1, false, std::nullopt},       // nothing shown
};
// clang-format on
static_assert([] {
  for (const TabCase& c : tabCases) {
    const auto shown = [&](Control control) {
      for (std::size_t i = 0; i < tabOrder.size(); ++i) {
        if (tabOrder[i] == control) return c.shown[i];
      }
      return false;
    };
    if (nextInTabOrder(c.from, c.backwards, shown) != c.to) return false;
  }
  return true;
}());

}  // namespace
}  // namespace mirvalde::design
