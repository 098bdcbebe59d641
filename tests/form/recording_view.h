// A view of Form1 for its rules' tests: it records every effect in order
// and moves the focus as a toolkit does: a move into or out of the answer
// box runs the box's rules, nested in the move. It fails the test that
// hides the focused control or focuses a hidden one, as no toolkit allows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design_table.h"
#include "form.h"

namespace mirvalde::testing {

inline std::string nameOf(Control control) { return std::string(designerName(control)); }

class RecordingView : public FormView {
 public:
  RecordingView() {
    for (const auto& design : design::controls) {
      if (design.shownAtDesign) shown_.insert(design.control);
    }
  }

  void attach(Form& form) { form_ = &form; }

  // What the learner does, as the toolkit reports it.
  void type(const std::string& text) {
    for (const char c : text) form_->text1_keypress(static_cast<unsigned char>(c));
    box_ += text;
  }
  /// A focus move the learner makes: Tab, or a mouse press on a control.
  void moveFocus(Control to) { setFocus(to); }

  [[nodiscard]] std::string answer() const override { return box_; }

  void setText(Control control, std::string_view text) override {
    record("text " + nameOf(control) + ' ' + std::string(text));
    texts_[control] = text;
    if (control == Control::Text1) box_ = text;
  }

  void setShown(Control control, bool shown) override {
    record((shown ? "show " : "hide ") + nameOf(control));
    // A toolkit passes the focus of a control it hides on along the tab
    // order, where it may land in the answer box and erase it.
    if (!shown && control == focus_)
      ADD_FAILURE() << "hid " << nameOf(control) << " with the focus";
    if (shown) {
      shown_.insert(control);
    } else {
      shown_.erase(control);
    }
  }

  void setFocus(Control control) override {
    record("focus " + nameOf(control));
    if (!shown_.contains(control)) ADD_FAILURE() << "focus to hidden " << nameOf(control);
    if (control == focus_) return;
    const Control from = focus_;
    focus_ = control;
    focusedInEvent_.insert(control);
    if (from == Control::Text1) {
      record("lostfocus");
      form_->text1_lostfocus();
    }
    if (control == Control::Text1 && focus_ == Control::Text1) {
      record("gotfocus");
      form_->text1_gotfocus();
    }
  }

  void setSpokenName(Control control, std::string_view name) override {
    record("name " + nameOf(control) + ' ' + std::string(name));
  }

  // News is read with the control that takes the focus: told after the
  // focus had landed there, it would go unheard.
  void tell(Control control, std::string_view news) override {
    record("tell " + nameOf(control) + ' ' + std::string(news));
    if (focusedInEvent_.contains(control) && focus_ == control) {
      ADD_FAILURE() << "told " << nameOf(control) << " after it had taken the focus";
    }
    told_ = news;
  }

  /// A new event of the toolkit's begins.
  void beginEvent() { focusedInEvent_.clear(); }

  [[nodiscard]] std::vector<std::string> takeEffects() { return std::exchange(effects_, {}); }
  [[nodiscard]] Control focus() const { return focus_; }
  /// What a screen reader was told last.
  [[nodiscard]] const std::string& told() const { return told_; }
  [[nodiscard]] bool shown(Control control) const { return shown_.contains(control); }
  [[nodiscard]] std::string text(Control control) const {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
  }

 private:
  void record(std::string effect) { effects_.push_back(std::move(effect)); }

  Form* form_ = nullptr;
  std::string box_;
  Control focus_ = Control::Form1;  // nothing focused yet
  std::set<Control> shown_;
  std::set<Control> focusedInEvent_;
  std::map<Control, std::string> texts_;
  std::vector<std::string> effects_;
  std::string told_;
};

}  // namespace mirvalde::testing
