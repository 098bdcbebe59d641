// Form1 in the browser: the page's own HTML controls, found by their
// designer names (their ids), carrying out what the form's rules ask and
// handing them the learner's events. The browser gives the focus, Tab,
// Enter and Space on a button, input methods and accessibility natively;
// what only a browser can get wrong is handled here: focus moves that are
// not between the form's controls, repeated keys, composition, Enter's
// default action after the focus has moved, Safari's buttons that take no
// focus when clicked, Tab at the page's ends.
//
// The page is reached through a few plain calls (dom.h). Writes that change
// nothing are not made, and texts are fitted once, at the end of each event,
// for what it changed: one layout of the page per event.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "controls.h"
#include "dom.h"
#include "form.h"

namespace mirvalde {

class DomForm final : private FormView {
 public:
  DomForm();
  DomForm(const DomForm&) = delete;
  DomForm& operator=(const DomForm&) = delete;
  ~DomForm() override = default;

  /// Attaches the handlers, runs the form's Load and marks the form ready
  /// (the attribute data-ready on Form1); then a press of "出題" kept while
  /// the program was loading poses the first question.
  void start();

  /// One event of the page; true where its default action is to be cancelled.
  bool handle(const dom::Event& event);

 private:
  // What the rules ask of the page.
  [[nodiscard]] std::string answer() const override;
  void setText(Control control, std::string_view text) override;
  void setShown(Control control, bool shown) override;
  void setFocus(Control control) override;
  void setSpokenName(Control control, std::string_view name) override;
  void tell(Control control, std::string_view news) override;

  bool dispatch(const dom::Event& event);

  // Handlers, named after control and event; true cancels the default action.
  void command1_click();
  void command2_click();
  static bool command_mousedown(const dom::Event& event);
  static bool command_keydown(const dom::Event& event);
  void command_focusin(const dom::Event& event);
  void text1_focusin();
  void text1_focusout(const dom::Event& event);
  void leaveBox();
  bool text1_keydown(const dom::Event& event);
  void text1_input();
  [[nodiscard]] bool document_mousedown(const dom::Event& event) const;
  bool document_keydown(const dom::Event& event);
  void document_fontsloaded();
  static void visiblearea_resize();
  static void visiblearea_scroll();

  void fitChanged();

  static constexpr std::size_t count = allControls.size();
  // The page as this adapter last left it (Text1's value excepted, which the
  // learner changes): what the page's markup showed, then every change.
  std::array<std::string, count> texts_{};
  std::array<std::string, count> names_{};
  std::array<bool, count> hidden_{};
  // Texts to fit at the end of the event, and each one's share of its
  // designed size (the markup's is whole).
  std::array<bool, count> unfitted_{};
  std::array<double, count> fit_ = [] {
    std::array<double, count> whole{};
    whole.fill(1);
    return whole;
  }();
  int depth_ = 0;  // events nested in this one (a focus move's)

  // The control that had the focus before the rules last moved it: hidden
  // straight after, it leaves the page only once screen readers have seen
  // the focus land elsewhere. And where the rules last put the focus.
  std::optional<Control> focusLeft_;
  std::optional<Control> focusTarget_;
  std::string lastNews_;  // as told, to tell the same news again

  // Where the box's last focus-out has left it. Away: it gave the focus up,
  // but not to another control of the form: to another tab or application,
  // with the window, or to the page itself (a tablet's key that puts the
  // on-screen keyboard away). Neither is a move between the form's
  // controls: getting it back erases nothing, and leaving it for another
  // control is the move that counts. Leaving: the rules are handling its
  // focus-out; TakenBack: they took the focus back there from inside it,
  // and a browser that lets its own move go on must not move it.
  enum class BoxFocus { Kept, AwayWithWindow, AwayToPage, Leaving, TakenBack };
  BoxFocus box_ = BoxFocus::Kept;
  Form form_;
};

}  // namespace mirvalde
