/*
 * Gives each control its designer name by indexing a table in enumeration order, and finds a
 * control from a name by comparing it with every control's name in turn.
 */
#include "controls.h"

namespace mirvalde {
namespace {

// Kept in the enumeration's order, because designerName indexes it by the enumerator's value.
constexpr std::array<std::string_view, allControls.size()> names{
    "Form1",  "Command1", "Label2", "Label3", "Text1",
    "Label4", "Command2", "Label5", "Image1", "Image2",
};

}  // namespace

std::string_view designerName(Control control) noexcept {
  return names[static_cast<std::size_t>(control)];
}

std::optional<Control> controlNamed(std::string_view name) noexcept {
  for (const Control control : allControls) {
    if (designerName(control) == name) return control;
  }
  return std::nullopt;
}

}  // namespace mirvalde
