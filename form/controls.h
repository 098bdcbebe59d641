// Form1 and its controls under their designer names, the names every front
// end gives them (Qt object names, HTML ids).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mirvalde {

enum class Control : std::uint8_t {
  Form1,
  Command1,
  Label2,
  Label3,
  Text1,
  Label4,
  Command2,
  Label5,
  Image1,
  Image2,
};

/// Every control, the form first, in the order of the enumeration.
inline constexpr std::array allControls{
    Control::Form1,  Control::Command1, Control::Label2, Control::Label3, Control::Text1,
    Control::Label4, Control::Command2, Control::Label5, Control::Image1, Control::Image2,
};

/// The heading, the expression, the mark, the strip and the answer box:
/// hidden until the first question, shown from then on.
inline constexpr std::array answerArea{Control::Label2, Control::Label3, Control::Label4,
                                       Control::Label5, Control::Text1};

/// The designer name: "Form1", "Command1" …
[[nodiscard]] std::string_view designerName(Control control) noexcept;

/// The control with that designer name, if there is one.
[[nodiscard]] std::optional<Control> controlNamed(std::string_view name) noexcept;

}  // namespace mirvalde
