#include "dom_form.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "design_table.h"

namespace mirvalde {
namespace {

using dom::EventType;

// The one form of the page, for the page's events.
DomForm* page = nullptr;

// An input method's keys: the browser marks them composing, or, where it
// has already ended the composition (Safari, before the Enter that
// confirms it), gives them this key code.
constexpr int imeKeyCode = 229;
using dom::tabKey;

int id(Control control) { return static_cast<int>(control); }
std::size_t at(Control control) { return static_cast<std::size_t>(control); }

bool isLabel(Control control) {
  return control != Control::Form1 && design::of(control).kind == design::Kind::Label;
}

// A text the page handed over, freed once copied.
std::string taken(char* text) {
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return owned ? std::string(owned.get()) : std::string();
}

// The lettering's share of its designed size that fits `needed` into `room`.
double fitting(double room, double needed) {
  if (room <= 0 || needed <= room) return 1;
  return std::max(design::smallestFit, std::floor(room / needed * 100) / 100);
}

bool has(int flags, dom::KeyFlag flag) { return (flags & flag) != 0; }

// The control the page says has its focus, if it has one.
std::optional<Control> activeControl() {
  const int active = mirvalde_dom_active();
  return active < 0 ? std::nullopt : std::optional(static_cast<Control>(active));
}

}  // namespace

DomForm::DomForm() : form_(*this) {}

void DomForm::start() {
  page = this;
  for (const Control control : allControls) {
    const std::string_view name = designerName(control);
    mirvalde_dom_bind(id(control), name.data(), name.size());
    hidden_[at(control)] = mirvalde_dom_hidden(id(control));
    if (isLabel(control)) {
      texts_[at(control)] = taken(mirvalde_dom_text(id(control)));
      names_[at(control)] = taken(mirvalde_dom_attribute(id(control), "aria-label"));
    }
  }
  const auto listen = [](auto target, EventType type) {
    mirvalde_dom_listen(static_cast<int>(target), static_cast<int>(type));
  };
  for (const Control button : {Control::Command1, Control::Command2}) {
    listen(button, EventType::Click);
    listen(button, EventType::MouseDown);
    listen(button, EventType::KeyDown);
    listen(button, EventType::FocusIn);
  }
  for (const EventType type :
       {EventType::FocusIn, EventType::FocusOut, EventType::KeyDown, EventType::Input}) {
    listen(Control::Text1, type);
  }
  listen(dom::documentTarget, EventType::MouseDown);
  listen(dom::documentTarget, EventType::KeyDown);
  listen(dom::fontsTarget, EventType::FontsLoaded);
  listen(dom::visibleAreaTarget, EventType::Resize);
  listen(dom::visibleAreaTarget, EventType::Scroll);
  // Load, as one event: it leaves the form as the page's markup shows it,
  // so that it changes nothing.
  ++depth_;
  form_.form1_load();
  --depth_;
  fitChanged();
  mirvalde_dom_set_attribute(id(Control::Form1), "data-ready", "", 0);
  // The learner pressed "出題" while the program was loading: the press
  // counts now, as if it had come just after the start.
  if (mirvalde_dom_take_early_press()) {
    handle({EventType::Click, id(Control::Command1), 0, 0, 0, 0, id(Control::Command1)});
  }
}

bool DomForm::handle(const dom::Event& event) {
  if (depth_ == 0) focusLeft_.reset();
  ++depth_;
  const bool cancel = dispatch(event);
  if (--depth_ == 0) fitChanged();
  return cancel;
}

bool DomForm::dispatch(const dom::Event& event) {
  const auto control = static_cast<Control>(event.control);
  const bool onDocument = event.control == dom::documentTarget;
  switch (event.type) {
    case EventType::Click:
      if (control == Control::Command1) command1_click();
      if (control == Control::Command2) command2_click();
      return false;
    case EventType::MouseDown:
      return onDocument ? document_mousedown(event) : command_mousedown(event);
    case EventType::KeyDown:
      if (onDocument) return document_keydown(event);
      return control == Control::Text1 ? text1_keydown(event) : command_keydown(event);
    case EventType::FocusIn:
      if (control == Control::Text1) {
        text1_focusin();
      } else {
        command_focusin(event);
      }
      return false;
    case EventType::FocusOut:
      text1_focusout(event);
      return false;
    case EventType::Input:
      text1_input();
      return false;
    case EventType::FontsLoaded:
      document_fontsloaded();
      return false;
    case EventType::Resize:
      visiblearea_resize();
      return false;
    case EventType::Scroll:
      visiblearea_scroll();
      return false;
  }
  return false;
}

// ---------------------------------------------------------------- effects

std::string DomForm::answer() const { return taken(mirvalde_dom_text(id(Control::Text1))); }

void DomForm::setText(Control control, std::string_view text) {
  if (control != Control::Text1) {
    if (texts_[at(control)] == text) return;
    texts_[at(control)] = text;
  }
  mirvalde_dom_set_text(id(control), text.data(), text.size());
  unfitted_[at(control)] = true;
}

// A control that has just given the focus up is hidden once the browser has
// told screen readers where the focus went: both browsers report a removal
// from the page before a focus move made in the same turn, and Orca, whose
// place was the removed control, then takes the new one silently and stays
// in browse mode, where digits are its own keys. To the rules, and to Tab,
// it is hidden at once.
void DomForm::setShown(Control control, bool shown) {
  if (hidden_[at(control)] == !shown) return;
  hidden_[at(control)] = !shown;
  if (!shown && std::exchange(focusLeft_, std::nullopt) == control) {
    mirvalde_dom_hide_after_focus_told(id(control));
    return;
  }
  mirvalde_dom_set_hidden(id(control), !shown);
  // A text set while hidden could not be measured.
  if (shown) unfitted_[at(control)] = true;
}

// Moving the focus runs the box's focus handlers nested in focus(), as the
// desktop's do. From inside the box's own focus-out, the focus is taken
// back at once: the browser then drops the move it was making.
void DomForm::setFocus(Control control) {
  if (control == Control::Text1 && box_ == BoxFocus::Leaving) box_ = BoxFocus::TakenBack;
  focusLeft_ = activeControl();
  focusTarget_ = control;
  mirvalde_dom_focus(id(control));
}

void DomForm::setSpokenName(Control control, std::string_view name) {
  if (names_[at(control)] == name) return;
  names_[at(control)] = name;
  mirvalde_dom_set_attribute(id(control), "aria-label", name.data(), name.size());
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
  mirvalde_dom_tell(text.data(), text.size());
}

// --------------------------------------------------------------- handlers

void DomForm::command1_click() { form_.command1_click(); }

void DomForm::command2_click() { form_.command2_click(); }

// A press takes the focus before the click, as on the desktop, so that the
// answer box's rule runs first and may take the focus back. Safari (macOS
// and the iPad) never focuses a button it presses, so the focus moves here;
// the browser's own move, which would follow this handler, is cancelled,
// or it would take the focus from the box again after the rule had put it
// back. The click still comes. Only the main button presses.
bool DomForm::command_mousedown(const dom::Event& event) {
  if (event.button != 0) return false;
  mirvalde_dom_focus(event.control);
  return true;
}

// A browser presses a focused button on Enter's keydown (through its
// keypress) at every repeat of a held key: holding Enter after a right
// answer would pose the next question before "○" had been seen. Space
// presses on release, once, and is left alone: a cancelled keydown may
// cancel that press.
bool DomForm::command_keydown(const dom::Event& event) {
  return has(event.flags, dom::repeated) && event.key == enterKey;
}

// Where a browser lets a focus move go on after the box's focus-out had
// taken the focus back, the box takes it again. A button on its way out
// takes no focus either: a screen reader that was reading it when a key
// cut it short puts the focus back there, and the focus would then go
// nowhere with the button.
//
// The box that gave the focus to the page itself leaves only now, for this
// button: its rule runs as for a move straight from the box, and may take
// the focus back (an answer above the limit is refused, as on the desktop).
void DomForm::command_focusin(const dom::Event& event) {
  switch (box_) {
    case BoxFocus::TakenBack:
      box_ = BoxFocus::Kept;
      mirvalde_dom_focus(id(Control::Text1));
      return;
    case BoxFocus::AwayToPage:
      box_ = BoxFocus::Kept;
      leaveBox();
      if (activeControl() == Control::Text1) return;
      break;
    case BoxFocus::AwayWithWindow:
      box_ = BoxFocus::Kept;
      break;
    case BoxFocus::Kept:
    case BoxFocus::Leaving:
      break;
  }
  const auto button = static_cast<Control>(event.control);
  if (hidden_[at(button)] && focusTarget_ && focusTarget_ != button) {
    mirvalde_dom_focus(id(*focusTarget_));
  }
}

void DomForm::text1_focusin() {
  const BoxFocus was = box_;
  if (was != BoxFocus::Leaving) box_ = BoxFocus::Kept;
  if (was == BoxFocus::AwayWithWindow || was == BoxFocus::AwayToPage) return;
  form_.text1_gotfocus();
}

// When the window or the tab loses the focus (another application, another
// tab, the browser's own menus), the box stays the page's focused element
// and gets the focus back with the window. When a tablet puts its on-screen
// keyboard away, or a press lands where nothing takes the focus, the box
// gives it to the page itself. Neither is a move between the form's
// controls: it must not erase or hold back an answer.
void DomForm::text1_focusout(const dom::Event& event) {
  if (activeControl() == Control::Text1) {
    box_ = BoxFocus::AwayWithWindow;
    return;
  }
  if (event.target < 0) {
    box_ = BoxFocus::AwayToPage;
    return;
  }
  leaveBox();
}

void DomForm::leaveBox() {
  box_ = BoxFocus::Leaving;
  form_.text1_lostfocus();
  if (box_ == BoxFocus::Leaving) box_ = BoxFocus::Kept;
}

// The key event itself says whether an input method has it: a composition
// whose end never came (an input method that crashed, a blur the browser
// lost) must not hold the box's Enter and Tab back for good.
bool DomForm::text1_keydown(const dom::Event& event) {
  if (has(event.flags, dom::composing) || event.keyCode == imeKeyCode) {
    // Tab while composing belongs to the input method (a candidate list);
    // it never leaves the box with half an answer.
    return event.key == tabKey;
  }
  // Tab moves the focus (document_keydown); the desktop's box never sees it.
  if (event.key == tabKey) return false;
  form_.text1_keypress(event.key);
  // The rules may have moved the focus to "判定": the browser would then
  // press it with this same Enter, whose default action goes to the element
  // focused by then. A one-line box inserts nothing for Enter anyway.
  return event.key == enterKey;
}

void DomForm::text1_input() { unfitted_[at(Control::Text1)] = true; }

// On the desktop a click on a label, a picture or the form's background
// leaves the focus where it is; a browser would take it from the box to the
// page, which is no move between the form's controls.
bool DomForm::document_mousedown(const dom::Event& event) const {
  return event.target < 0 || !design::takesFocus(static_cast<Control>(event.target));
}

// Tab goes round the form's shown controls in their tab order, as on the
// desktop: a browser's Tab leaves the page after the last one for its own
// address bar, and Safari's passes over buttons unless told otherwise.
bool DomForm::document_keydown(const dom::Event& event) {
  const int modifiers = dom::alt | dom::ctrl | dom::meta | dom::defaultPrevented;
  if (event.key != tabKey || (event.flags & modifiers) != 0) return false;
  const auto shown = [this](Control control) { return !hidden_[at(control)]; };
  if (const auto next =
          design::nextInTabOrder(activeControl(), has(event.flags, dom::shift), shown)) {
    setFocus(*next);
  }
  return true;
}

// Texts were fitted in the face the page had then: once the page's own font
// has come, they are fitted again in it.
void DomForm::document_fontsloaded() {
  for (const Control control : allControls) unfitted_[at(control)] = design::shrinksToFit(control);
}

void DomForm::visiblearea_resize() { mirvalde_dom_fit_to_visible(); }

void DomForm::visiblearea_scroll() { mirvalde_dom_fit_to_visible(); }

// ----------------------------------------------------------------- fitting

// A label's text shrinks where it would not fit its width: the whole
// expression always stays in view; the answer box shrinks its lettering so
// that every answer up to "－１０００" shows whole, also while it is being
// composed (the value holds the composition). Measured at the designed
// size, the share holds at every scale of the form. All are measured
// together, in one layout of the page.
void DomForm::fitChanged() {
  std::vector<Control> changed;
  for (const Control control : allControls) {
    if (std::exchange(unfitted_[at(control)], false) && design::shrinksToFit(control) &&
        !hidden_[at(control)]) {
      changed.push_back(control);
    }
  }
  // Measured at the designed size: a text already at it, as nearly every
  // text is, is measured as it stands, and the layout that measures it is
  // the one its paint uses.
  const auto setFit = [this](Control control, double fit) {
    if (fit_[at(control)] == fit) return;
    fit_[at(control)] = fit;
    mirvalde_dom_set_fit(id(control), fit);
  };
  for (const Control control : changed) setFit(control, 1);
  std::vector<double> shares;
  for (const Control control : changed) {
    shares.push_back(fitting(mirvalde_dom_room(id(control)),
                             mirvalde_dom_needed(id(control), control == Control::Text1)));
  }
  for (std::size_t i = 0; i < changed.size(); ++i) setFit(changed[i], shares[i]);
}

}  // namespace mirvalde

/// The page's events, from dom.js.
extern "C" EMSCRIPTEN_KEEPALIVE int mirvalde_handle(int type, int control, int key, int keyCode,
                                                    int flags, int button, int target) {
  if (mirvalde::page == nullptr) return 0;
  return mirvalde::page->handle({static_cast<mirvalde::dom::EventType>(type), control, key, keyCode,
                                 flags, button, target})
             ? 1
             : 0;
}
