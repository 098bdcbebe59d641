// Form1 in the browser: the page's own HTML controls, found by their
// designer names (their ids), carrying out what the form's rules ask and
// handing them the learner's events. The browser gives the focus, Tab,
// Enter and Space on a button, input methods and accessibility natively;
// what only a browser can get wrong is handled here: focus moves that are
// not between the form's controls, repeated keys, composition, Enter's
// default action after the focus has moved, Safari's buttons that take no
// focus when clicked, Tab at the page's ends.
#pragma once

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls.h"
#include "form.h"

namespace mirvalde {

class DomForm final : private FormView {
 public:
  DomForm();
  DomForm(const DomForm&) = delete;
  DomForm& operator=(const DomForm&) = delete;
  ~DomForm() override = default;

  /// Attaches the handlers, runs the form's Load and marks the form ready
  /// (the attribute data-ready on Form1).
  void start();

  using Handler = void (DomForm::*)(emscripten::val event);

  /// What the page's addEventListener is given: an object whose handleEvent
  /// calls one handler of the form.
  struct Listener {
    DomForm* form;
    Handler handler;
    void handleEvent(emscripten::val event) const { (form->*handler)(std::move(event)); }
  };

 private:
  [[nodiscard]] emscripten::val element(Control control) const;
  void listen(const emscripten::val& target, const char* type, Handler handler);
  void listen(Control control, const char* type, Handler handler);

  // What the rules ask of the page.
  [[nodiscard]] std::string answer() const override;
  void setText(Control control, std::string_view text) override;
  void setShown(Control control, bool shown) override;
  void setFocus(Control control) override;
  void setSpokenName(Control control, std::string_view name) override;
  void tell(Control control, std::string_view news) override;

  // Handlers, named after control and event.
  void command1_click(emscripten::val event);
  void command2_click(emscripten::val event);
  void command_mousedown(emscripten::val event);
  void command_keydown(emscripten::val event);
  void command_focusin(emscripten::val event);
  void text1_focusin(emscripten::val event);
  void text1_focusout(emscripten::val event);
  void text1_keydown(emscripten::val event);
  void text1_compositionstart(emscripten::val event);
  void text1_compositionend(emscripten::val event);
  void text1_input(emscripten::val event);
  void document_mousedown(emscripten::val event);
  void document_keydown(emscripten::val event);

  void fitLabel(Control control);
  void fitAnswer();
  [[nodiscard]] bool composing(const emscripten::val& keyEvent) const;
  [[nodiscard]] std::optional<Control> focusedControl() const;
  [[nodiscard]] bool shown(Control control) const;

  emscripten::val document_;
  emscripten::val news_;                   // the live region
  std::vector<emscripten::val> elements_;  // by control
  // The box lost the focus with the window (another tab or application):
  // getting it back with the window is no move between the form's controls.
  bool boxLeftWithWindow_ = false;
  // Inside the box's focus-out handling, and whether the rules have taken
  // the focus back there from inside it.
  bool leavingBox_ = false;
  bool holdingBox_ = false;
  bool composing_ = false;
  // The control that had the focus before the rules last moved it: hidden
  // straight after, it leaves the page only once screen readers have seen
  // the focus land elsewhere.
  std::optional<Control> focusLeft_;
  std::optional<Control> focusTarget_;  // where the rules last put the focus
  std::string lastNews_;                // as told, to tell the same news again
  Form form_;
};

}  // namespace mirvalde
