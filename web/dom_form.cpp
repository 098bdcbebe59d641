#include "dom_form.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "design_table.h"

using emscripten::val;

// Hides a control that has just given the focus up, once the browser has
// told screen readers where the focus went: both browsers report a removal
// from the page before a focus move made in the same turn, and Orca, whose
// place was the removed control, then takes the new one silently and stays
// in browse mode, where digits are its own keys. The browser's
// accessibility update follows the next frame, so the hiding waits for the
// turn after that frame. `leaving` marks the control meanwhile; showing it
// again cancels the hiding.
// clang-format off
EM_JS(void, hide_after_focus_told, (const char* id), {
  const control = document.getElementById(UTF8ToString(id));
  const leaving = {};
  control.leaving = leaving;
  requestAnimationFrame(() => setTimeout(() => {
    if (control.leaving !== leaving) return;
    delete control.leaving;
    control.hidden = true;
  }));
});
// clang-format on

namespace mirvalde {
namespace {

// An input method's keys: the browser marks them composing, or, where it
// has already ended the composition (Safari, before the Enter that
// confirms it), gives them this key code.
constexpr int imeKeyCode = 229;

// The smallest lettering a text shrinks to, as a share of its designed
// size: a longer text is cut rather than made unreadable.
constexpr double smallestFit = 0.15;

// Buttons and the answer box; labels and pictures never take the focus.
bool isFocusable(Control control) {
  if (control == Control::Form1) return false;
  const design::Kind kind = design::of(control).kind;
  return kind == design::Kind::Button || kind == design::Kind::TextBox;
}

// The controls that take the focus, in the order of their tab indices.
std::vector<Control> tabOrder() {
  std::vector<const design::ControlDesign*> designs;
  for (const auto& design : design::controls) {
    if (design.tabIndex && isFocusable(design.control)) designs.push_back(&design);
  }
  std::sort(designs.begin(), designs.end(),
            [](const auto* a, const auto* b) { return *a->tabIndex < *b->tabIndex; });
  std::vector<Control> order;
  for (const auto* design : designs) order.push_back(design->control);
  return order;
}

std::string key(const val& event) { return event["key"].as<std::string>(); }

void preventDefault(const val& event) { event.call<void>("preventDefault"); }

// The lettering's share of its designed size that fits `needed` into `room`.
double fitting(double room, double needed) {
  if (room <= 0 || needed <= room) return 1;
  return std::max(smallestFit, std::floor(room / needed * 100) / 100);
}

void setFit(const val& element, double fit) {
  element["style"].call<void>("setProperty", val("--fit"), val(std::to_string(fit)));
}

}  // namespace

DomForm::DomForm()
    : document_(val::global("document")),
      news_(document_.call<val>("getElementById", val("News"))),
      form_(*this) {
  for (const Control control : allControls) {
    elements_.push_back(
        document_.call<val>("getElementById", val(std::string(designerName(control)))));
  }
}

void DomForm::start() {
  listen(Control::Command1, "click", &DomForm::command1_click);
  listen(Control::Command2, "click", &DomForm::command2_click);
  for (const Control button : {Control::Command1, Control::Command2}) {
    listen(button, "mousedown", &DomForm::command_mousedown);
    listen(button, "keydown", &DomForm::command_keydown);
    listen(button, "focusin", &DomForm::command_focusin);
  }
  listen(Control::Text1, "focusin", &DomForm::text1_focusin);
  listen(Control::Text1, "focusout", &DomForm::text1_focusout);
  listen(Control::Text1, "keydown", &DomForm::text1_keydown);
  listen(Control::Text1, "compositionstart", &DomForm::text1_compositionstart);
  listen(Control::Text1, "compositionend", &DomForm::text1_compositionend);
  listen(Control::Text1, "input", &DomForm::text1_input);
  listen(document_, "mousedown", &DomForm::document_mousedown);
  listen(document_, "keydown", &DomForm::document_keydown);
  form_.form1_load();
  element(Control::Form1).call<void>("setAttribute", val("data-ready"), val(""));
}

val DomForm::element(Control control) const { return elements_[static_cast<std::size_t>(control)]; }

void DomForm::listen(const val& target, const char* type, Handler handler) {
  target.call<void>("addEventListener", val(type), val(Listener{this, handler}));
}

void DomForm::listen(Control control, const char* type, Handler handler) {
  listen(element(control), type, handler);
}

// ---------------------------------------------------------------- effects

std::string DomForm::answer() const { return element(Control::Text1)["value"].as<std::string>(); }

void DomForm::setText(Control control, std::string_view text) {
  const std::string value(text);
  if (control == Control::Text1) {
    element(control).set("value", value);
    // Emptying the box also ends what an input method was composing in it.
    if (value.empty()) composing_ = false;
    fitAnswer();
    return;
  }
  element(control).set("textContent", value);
  fitLabel(control);
}

void DomForm::setShown(Control control, bool shown) {
  if (!shown && std::exchange(focusLeft_, std::nullopt) == control) {
    hide_after_focus_told(std::string(designerName(control)).c_str());
    return;
  }
  element(control).delete_(val("leaving"));
  element(control).call<void>("toggleAttribute", val("hidden"), val(!shown));
  // A text set while hidden could not be measured.
  if (shown && control != Control::Text1) fitLabel(control);
  if (shown && control == Control::Text1) fitAnswer();
}

// Moving the focus runs the box's focus handlers nested in focus(), as the
// desktop's do. From inside the box's own focus-out, the focus is taken
// back at once: the browser then drops the move it was making.
void DomForm::setFocus(Control control) {
  if (control == Control::Text1 && leavingBox_) holdingBox_ = true;
  focusLeft_ = focusedControl();
  focusTarget_ = control;
  element(control).call<void>("focus");
}

void DomForm::setSpokenName(Control control, std::string_view name) {
  element(control).call<void>("setAttribute", val("aria-label"), val(std::string(name)));
}

// A polite live region speaks what is added to it: a new paragraph each
// time, so that the same news twice (two empty answers) is spoken twice.
// Chromium reports it as inserted text, and Orca drops a text equal to the
// last it was given: news equal to the last ends in a no-break space then,
// which no voice speaks.
void DomForm::tell(Control, std::string_view news) {
  std::string text(news);
  if (text == lastNews_) text += "\u00A0";
  lastNews_ = text;
  val paragraph = document_.call<val>("createElement", val("p"));
  paragraph.set("textContent", text);
  news_.call<void>("replaceChildren", paragraph);
}

// --------------------------------------------------------------- handlers

void DomForm::command1_click(val) { form_.command1_click(); }

void DomForm::command2_click(val) { form_.command2_click(); }

// A press takes the focus before the click, as on the desktop, so that the
// answer box's rule runs first and may take the focus back. Safari (macOS
// and the iPad) never focuses a button it presses, so the focus moves here;
// the browser's own move, which would follow this handler, is cancelled,
// or it would take the focus from the box again after the rule had put it
// back. The click still comes.
void DomForm::command_mousedown(val event) {
  if (event["button"].as<int>() != 0) return;
  preventDefault(event);
  event["currentTarget"].call<void>("focus");
}

// A browser presses a focused button on Enter's keydown (through its
// keypress) at every repeat of a held key: holding Enter after a right
// answer would pose the next question before "○" had been seen. Space
// presses on release, once.
void DomForm::command_keydown(val event) {
  const std::string pressed = key(event);
  if (event["repeat"].as<bool>() && (pressed == "Enter" || pressed == " ")) {
    preventDefault(event);
  }
}

// Where a browser lets a focus move go on after the box's focus-out had
// taken the focus back, the box takes it again. A button on its way out
// takes no focus either: a screen reader that was reading it when a key
// cut it short puts the focus back there, and the focus would then go
// nowhere with the button.
void DomForm::command_focusin(val event) {
  if (std::exchange(holdingBox_, false)) {
    element(Control::Text1).call<void>("focus");
    return;
  }
  const auto button = controlNamed(event["currentTarget"]["id"].as<std::string>());
  if (button && !shown(*button) && focusTarget_ && focusTarget_ != button) {
    element(*focusTarget_).call<void>("focus");
  }
}

void DomForm::text1_focusin(val) {
  holdingBox_ = false;
  if (std::exchange(boxLeftWithWindow_, false)) return;
  form_.text1_gotfocus();
}

// When the window or the tab loses the focus (another application, another
// tab, the browser's own menus), the box stays the page's focused element
// and gets the focus back with the window: that is no move between the
// form's controls and must not erase or hold back an answer.
void DomForm::text1_focusout(val) {
  composing_ = false;
  if (document_["activeElement"].strictlyEquals(element(Control::Text1))) {
    boxLeftWithWindow_ = true;
    return;
  }
  leavingBox_ = true;
  form_.text1_lostfocus();
  leavingBox_ = false;
}

bool DomForm::composing(const val& keyEvent) const {
  return composing_ || keyEvent["isComposing"].as<bool>() ||
         keyEvent["keyCode"].as<int>() == imeKeyCode;
}

void DomForm::text1_keydown(val event) {
  const std::string pressed = key(event);
  if (composing(event)) {
    // Tab while composing belongs to the input method (a candidate list);
    // it never leaves the box with half an answer.
    if (pressed == "Tab") preventDefault(event);
    return;
  }
  // Tab moves the focus (document_keydown); the desktop's box never sees it.
  if (pressed == "Tab") return;
  if (pressed == "Enter") {
    // The rules may move the focus to "判定" now; the browser would then
    // press it with this same Enter, whose default action goes to the
    // element focused by then.
    preventDefault(event);
    form_.text1_keypress(enterKey);
    return;
  }
  const val name = event["key"];
  form_.text1_keypress(name["length"].as<int>() == 1 ? name.call<int>("charCodeAt", 0) : 0);
}

void DomForm::text1_compositionstart(val) { composing_ = true; }

void DomForm::text1_compositionend(val) { composing_ = false; }

void DomForm::text1_input(val) { fitAnswer(); }

// On the desktop a click on a label, a picture or the form's background
// leaves the focus where it is; a browser would take it from the box to the
// page, which is no move between the form's controls.
void DomForm::document_mousedown(val event) {
  const auto control = controlNamed(event["target"]["id"].as<std::string>());
  if (!control || !isFocusable(*control)) preventDefault(event);
}

// Tab goes round the form's shown controls in their tab order, as on the
// desktop: a browser's Tab leaves the page after the last one for its own
// address bar, and Safari's passes over buttons unless told otherwise.
void DomForm::document_keydown(val event) {
  if (key(event) != "Tab" || event["defaultPrevented"].as<bool>() || event["altKey"].as<bool>() ||
      event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>()) {
    return;
  }
  preventDefault(event);
  std::vector<Control> shown;
  for (const Control control : tabOrder()) {
    if (this->shown(control)) shown.push_back(control);
  }
  if (shown.empty()) return;
  const val active = document_["activeElement"];
  const auto at = std::find_if(shown.begin(), shown.end(), [&](Control control) {
    return active.strictlyEquals(element(control));
  });
  const int count = static_cast<int>(shown.size());
  const int step = event["shiftKey"].as<bool>() ? -1 : 1;
  const int from =
      at == shown.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - shown.begin());
  element(shown[static_cast<std::size_t>((from + step + count) % count)]).call<void>("focus");
}

std::optional<Control> DomForm::focusedControl() const {
  const val active = document_["activeElement"];
  for (const Control control : allControls) {
    if (active.strictlyEquals(element(control))) return control;
  }
  return std::nullopt;
}

// Shown as the rules see it: a control on its way out is hidden already.
bool DomForm::shown(Control control) const {
  const val e = element(control);
  return !e["hidden"].as<bool>() && e["leaving"].isUndefined();
}

// ----------------------------------------------------------------- fitting

// A label's text shrinks where it would not fit its width: the whole
// expression always stays in view. Measured at the designed size; the
// share holds at every scale of the form.
void DomForm::fitLabel(Control control) {
  const val label = element(control);
  setFit(label, 1);
  const double room = label["clientWidth"].as<double>();
  if (room <= 0) return;  // hidden: measured once shown
  val range = document_.call<val>("createRange");
  range.call<void>("selectNodeContents", label);
  setFit(label, fitting(room, range.call<val>("getBoundingClientRect")["width"].as<double>()));
}

// The answer box shrinks its lettering so that every answer up to
// "－１０００" shows whole, also while it is being composed (the value
// holds the composition).
void DomForm::fitAnswer() {
  const val box = element(Control::Text1);
  setFit(box, 1);
  setFit(box, fitting(box["clientWidth"].as<double>(), box["scrollWidth"].as<double>()));
}

}  // namespace mirvalde

EMSCRIPTEN_BINDINGS(mirvalde_dom_form) {
  emscripten::class_<mirvalde::DomForm::Listener>("Listener")
      .function("handleEvent", &mirvalde::DomForm::Listener::handleEvent);
}
