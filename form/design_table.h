// How Form1 and its controls look before any event has run: places and sizes
// in twips, colours, alignment, fonts, captions and pictures, as one table
// for every front end, and for the tests and tools that look at the window.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "controls.h"

namespace mirvalde::design {

/// Twips per pixel at 96 dots per inch; toolkits scale pixels for other screens.
inline constexpr int twipsPerPixel = 15;

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

/// A rectangle in the form's client area: left, top, width and height.
struct Rect {
  int left;
  int top;
  int width;
  int height;
  friend constexpr bool operator==(Rect, Rect) = default;
};

/// The rectangle in pixels at 96 dots per inch (every designed place is whole pixels).
[[nodiscard]] constexpr Rect pixels(Rect twips) noexcept {
  return {twips.left / twipsPerPixel, twips.top / twipsPerPixel, twips.width / twipsPerPixel,
          twips.height / twipsPerPixel};
}

enum class Kind { Button, Label, TextBox, Picture };

/// Horizontal alignment of the text; vertically the text is always centred.
enum class Align { Left, Centre, Right };

/// The designed faces. Gothic is fixed-pitch; HeavyGothic an extra-bold face.
enum class Face { Gothic, HeavyGothic };

/// Weights on the usual 100 … 900 scale.
enum class Weight { Normal = 400, Bold = 700, Black = 900 };

struct Font {
  Face face;
  double points;
  Weight weight;
};

struct ControlDesign {
  Control control;
  Kind kind;
  Rect twips;
  std::optional<Rgb> background;
  std::optional<Rgb> textColour;  // the toolkit's own where empty
  Align align;
  std::optional<Font> font;     // none for pictures
  std::string_view caption;     // buttons only
  std::string_view picture;     // pictures only: its files' name in assets/, without ".gif", ".svg"
  bool shownAtDesign;           // before the form loads, which hides "判定"
  std::optional<int> tabIndex;  // none for controls that never take the focus
};

/// The form: its client area, caption and background.
inline constexpr Rect formTwips{0, 0, 6240, 3105};
inline constexpr std::string_view formCaption = "Mirvalde";
inline constexpr Rgb formBackground{192, 255, 192};

/// The faces a font of each design asks for, in order: the designed face,
/// then Gothic faces that stand in for it (IPAGothic is fixed-pitch like the
/// designed one; Noto's extra-bold cut is the heaviest Gothic Debian has).
inline constexpr std::array<std::string_view, 3> gothicFaces{"ＭＳ ゴシック", "IPAGothic",
                                                             "Noto Sans CJK JP"};
inline constexpr std::array<std::string_view, 3> heavyGothicFaces{
    "ＤＨＰ特太ゴシック体", "Noto Sans CJK JP Black", "Noto Sans CJK JP"};

/// The most characters the answer box holds: a longer paste is cut here.
/// No answer comes near it; it keeps a pasted megabyte from being laid out
/// again at every key and every blink of the caret.
inline constexpr int answerMaxLength = 32767;

inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb lightYellow{255, 255, 128};

inline constexpr Font buttonFont{Face::Gothic, 15.75, Weight::Bold};
inline constexpr Font textFont{Face::Gothic, 24, Weight::Bold};
inline constexpr Font markFont{Face::Gothic, 36, Weight::Bold};
// Designed in the regular cut of an extra-bold face: its stand-ins are the heaviest cut.
inline constexpr Font stripFont{Face::HeavyGothic, 36, Weight::Black};

/// Every control but the form, in the order the form stacks them, bottom
/// first: the yellow strip lies beneath the expression and the answer box.
// clang-format off
inline constexpr std::array<ControlDesign, 9> controls{{
    {Control::Label5,   Kind::Label,   {120, 1800, 5055, 735},  lightYellow, {},  Align::Left,   stripFont,  "",     "",       false, 6},
    {Control::Command1, Kind::Button,  {3720, 1200, 1215, 495}, {},          {},  Align::Centre, buttonFont, "出題", "",       true,  0},
    {Control::Label2,   Kind::Label,   {120, 1200, 2295, 495},  red,         {},  Align::Centre, textFont,   "",     "",       false, 1},
    {Control::Label3,   Kind::Label,   {120, 1920, 3735, 615},  lightYellow, {},  Align::Right,  textFont,   "",     "",       false, 2},
    {Control::Text1,    Kind::TextBox, {3840, 1920, 1335, 495}, lightYellow, {},  Align::Centre, textFont,   "",     "",       false, 3},
    {Control::Label4,   Kind::Label,   {5280, 1800, 855, 735},  lightYellow, red, Align::Centre, markFont,   "",     "",       false, 4},
    {Control::Command2, Kind::Button,  {4920, 1200, 1215, 495}, {},          {},  Align::Centre, buttonFont, "判定", "",       true,  5},
    {Control::Image1,   Kind::Picture, {120, 120, 6015, 975},   {},          {},  Align::Left,   {},         "",     "title",  true,  {}},
    {Control::Image2,   Kind::Picture, {2040, 2640, 4155, 390}, {},          {},  Align::Left,   {},         "",     "credit", true,  {}},
}};
// clang-format on

/// The design of a control other than the form.
[[nodiscard]] constexpr const ControlDesign& of(Control control) {
  for (const ControlDesign& design : controls) {
    if (design.control == control) return design;
  }
  std::abort();  // the form has no row: its design stands above the table
}

/// Whether a control takes the focus: the buttons and the answer box; the
/// labels and the pictures never do.
[[nodiscard]] constexpr bool takesFocus(Control control) {
  if (control == Control::Form1) return false;
  const Kind kind = of(control).kind;
  return kind == Kind::Button || kind == Kind::TextBox;
}

/// The controls that take the focus, in the order Tab takes them in (their
/// tab indices), on every front end.
inline constexpr auto tabOrder = [] {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const ControlDesign& design : controls) n += design.tabIndex && takesFocus(design.control);
    return n;
  }();
  std::array<Control, count> order{};
  std::size_t next = 0;
  for (int index = 0; next < count; ++index) {
    for (const ControlDesign& design : controls) {
      if (design.tabIndex == index && takesFocus(design.control)) order[next++] = design.control;
    }
  }
  return order;
}();
static_assert(tabOrder == std::array{Control::Command1, Control::Text1, Control::Command2});

/// Where Tab (or Shift+Tab, `backwards`) takes the focus from `from`: round
/// the controls `shown` says are shown, in tab order, as on the desktop. From
/// none, or from a control hidden or out of the order, Tab takes the first
/// shown and Shift+Tab the last. None where no control is shown.
template <typename Shown>
[[nodiscard]] constexpr std::optional<Control> nextInTabOrder(std::optional<Control> from,
                                                              bool backwards, Shown shown) {
  const int count = static_cast<int>(tabOrder.size());
  const int step = backwards ? -1 : 1;
  int at = backwards ? count : -1;
  for (int i = 0; i < count; ++i) {
    if (from == tabOrder[static_cast<std::size_t>(i)] && shown(*from)) at = i;
  }
  for (int moved = 1; moved <= count; ++moved) {
    const Control next =
        tabOrder[static_cast<std::size_t>((at + step * moved + 2 * count) % count)];
    if (shown(next)) return next;
  }
  return std::nullopt;
}

/// The smallest lettering a shrinking text is given, as a share of its
/// designed size: a longer text is cut rather than made unreadable. A sixth:
/// 4 points of the designed 24.
inline constexpr double smallestFit = 1.0 / 6;

/// The texts that shrink their lettering where they would not fit, so that
/// the whole of them stays in view: the expression and the answer.
inline constexpr std::array shrinkingTexts{Control::Label3, Control::Text1};

[[nodiscard]] constexpr bool shrinksToFit(Control control) {
  for (const Control shrinking : shrinkingTexts) {
    if (shrinking == control) return true;
  }
  return false;
}

/// A picture's file as drawn for screens of the given device pixel ratio:
/// its name with ".gif" at 1, "@2x.gif" or "@3x.gif" for the drawings at
/// two and three times the resolution.
[[nodiscard]] inline std::string pictureFile(std::string_view picture, int density) {
  return std::string(picture) + (density > 1 ? '@' + std::to_string(density) + 'x' : "") + ".gif";
}

/// The same picture as vectors, for a front end that shows it at any size.
[[nodiscard]] inline std::string pictureVector(std::string_view picture) {
  return std::string(picture) + ".svg";
}

// Every control but the form has exactly one row.
static_assert([] {
  for (const Control control : allControls) {
    int rows = 0;
    for (const ControlDesign& design : controls) rows += design.control == control;
    if (rows != (control == Control::Form1 ? 0 : 1)) return false;
  }
  return true;
}());

}  // namespace mirvalde::design
