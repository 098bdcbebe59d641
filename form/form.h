// Form1's rules, free of any toolkit: what each event does to the texts, to
// which controls are shown, to where the focus goes and to what a screen
// reader is told. A front end (the Qt window, the web page) implements
// FormView and hands its events to Form; it decides nothing of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "controls.h"
#include "drill.h"

namespace mirvalde {

/// What the rules ask of a front end. Effects come in the order the rules
/// need them: a toolkit must carry each out at once.
class FormView {
 public:
  virtual ~FormView() = default;

  /// The answer box's text as it stands (UTF-8).
  [[nodiscard]] virtual std::string answer() const = 0;
  /// Sets the text a label shows, or the answer box's text.
  virtual void setText(Control control, std::string_view text) = 0;
  virtual void setShown(Control control, bool shown) = 0;
  /// Moves the focus. Moving it into or out of the answer box runs the box's
  /// focus rules (Form::text1_gotfocus, Form::text1_lostfocus), nested in this
  /// call or straight after it.
  virtual void setFocus(Control control) = 0;
  /// What a screen reader reads for the control in place of what it shows.
  virtual void setSpokenName(Control control, std::string_view name) = 0;
  /// News for a screen reader, to be spoken with `control` as it takes the
  /// focus or, when it already has it, as it keeps it.
  virtual void tell(Control control, std::string_view news) = 0;
};

/// Form1's three states, as the learner sees them.
enum class FormState {
  Idle,      ///< before the first question: only "出題" and the pictures
  Asking,    ///< a question is open: "判定" shown, the answer area too
  Answered,  ///< right answer given: "出題" back, "○" and the answer shown
};

/// The character code of Enter as the answer box's key press reports it.
inline constexpr int enterKey = 13;

class Form {
 public:
  /// The form drives `view`, which must outlive it; `makeSource` feeds the drill.
  explicit Form(FormView& view, std::function<RandomSource()> makeSource = freshlySeededSource);

  /// Starts the drill and shows the idle form; runs once, before it is first shown.
  void form1_load();
  /// "出題": poses the next question.
  void command1_click();
  /// "判定": judges the answer and shows the verdict.
  void command2_click();
  /// The answer box gained the focus from another control of the form.
  void text1_gotfocus();
  /// The answer box lost the focus to another control of the form.
  void text1_lostfocus();
  /// A key was pressed in the answer box, by its character code.
  void text1_keypress(int keyAscii);

  [[nodiscard]] const Drill& drill() const noexcept { return drill_; }
  [[nodiscard]] FormState state() const noexcept { return state_; }

 private:
  void showMark(std::optional<Verdict> verdict);
  void showAnswerArea();
  [[nodiscard]] std::string question() const;

  FormView& view_;
  Drill drill_;
  FormState state_ = FormState::Idle;
  // Set while the box has just taken the focus back from an answer above
  // the limit: a mouse press on "判定" that made it give the focus up then
  // ends in a click that must not judge the box it has just emptied.
  bool refused_ = false;
};

}  // namespace mirvalde
