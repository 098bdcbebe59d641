// The page's side of the bridge: a few calls into the page's JavaScript
// (dom.js), addressed by control, which the adapter alone uses. Texts cross
// as UTF-8 with their length; a text handed back was allocated with malloc
// and is the caller's to free. The numbers both sides use are written here
// only: the build writes them for dom.js (export_page bridge).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

extern "C" {

/// Finds the element with the id `name` and keeps it as `control`.
void mirvalde_dom_bind(int control, const char* name, std::size_t length);
/// Listens for `type` (an EventType) on `control`, or on the document
/// (documentTarget) or its fonts (fontsTarget).
void mirvalde_dom_listen(int control, int type);
/// The text a label shows, or the box's value (malloc'd, NUL-terminated).
char* mirvalde_dom_text(int control);
void mirvalde_dom_set_text(int control, const char* text, std::size_t length);
/// The value of an attribute (malloc'd; empty where there is none).
char* mirvalde_dom_attribute(int control, const char* name);
void mirvalde_dom_set_attribute(int control, const char* name, const char* value,
                                std::size_t length);
[[nodiscard]] bool mirvalde_dom_hidden(int control);
/// Shows or hides a control at once, ending any hiding still to come.
void mirvalde_dom_set_hidden(int control, bool hidden);
/// Hides a control after the next frame, once the browser has told screen
/// readers where the focus went.
void mirvalde_dom_hide_after_focus_told(int control);
void mirvalde_dom_focus(int control);
/// The control that has the page's focus, or -1.
[[nodiscard]] int mirvalde_dom_active();
/// Whether "出題" was pressed while the program was loading; asked once.
[[nodiscard]] bool mirvalde_dom_take_early_press();
/// Replaces the live region's news with a new paragraph of `text`.
void mirvalde_dom_tell(const char* text, std::size_t length);
/// The lettering's share of its designed size (the CSS property --fit).
void mirvalde_dom_set_fit(int control, double fit);
/// Fits the form to what the screen shows of the page, where something (an
/// on-screen keyboard) covers part of it.
void mirvalde_dom_fit_to_visible();
/// The room a control's text has, and the width its text needs; the first
/// of these after a change lays the page out.
[[nodiscard]] double mirvalde_dom_room(int control);
[[nodiscard]] double mirvalde_dom_needed(int control, bool box);
}

namespace mirvalde::dom {

/// The events the page hands the adapter.
enum class EventType {
  Click,
  MouseDown,
  KeyDown,
  FocusIn,
  FocusOut,
  Input,
  FontsLoaded,
  Resize,
  Scroll,
};

/// Each event type's name in the DOM, in the order of the types' numbers.
inline constexpr std::array<std::pair<EventType, std::string_view>, 9> eventNames{{
    {EventType::Click, "click"},
    {EventType::MouseDown, "mousedown"},
    {EventType::KeyDown, "keydown"},
    {EventType::FocusIn, "focusin"},
    {EventType::FocusOut, "focusout"},
    {EventType::Input, "input"},
    {EventType::FontsLoaded, "loadingdone"},
    {EventType::Resize, "resize"},
    {EventType::Scroll, "scroll"},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < eventNames.size(); ++i) {
        if (static_cast<std::size_t>(eventNames[i].first) != i) return false;
      }
      return true;
    }(),
    "eventNames lists every event type in the order of its number");

/// Targets beside the controls.
inline constexpr int documentTarget = -1;
inline constexpr int fontsTarget = -2;
inline constexpr int visibleAreaTarget = -3;  // what the screen shows of the page

/// The key codes dom.js hands over for the named keys it knows (another
/// named key is 0, a character its code). Enter's is the rules' own.
inline constexpr int tabKey = 9;

/// A key event's flags, as dom.js packs them.
enum KeyFlag : int {
  repeated = 1,
  composing = 2,
  shift = 4,
  alt = 8,
  ctrl = 16,
  meta = 32,
  defaultPrevented = 64,
};

/// The field of the DOM's key event that sets each flag.
inline constexpr std::array<std::pair<KeyFlag, std::string_view>, 7> keyFlagFields{{
    {repeated, "repeat"},
    {composing, "isComposing"},
    {shift, "shiftKey"},
    {alt, "altKey"},
    {ctrl, "ctrlKey"},
    {meta, "metaKey"},
    {defaultPrevented, "defaultPrevented"},
}};

/// What dom.js hands the adapter of an event: the key as a character code
/// (Enter 13, Tab 9, another named key 0), the key code, KeyFlags, the
/// mouse button, and the control the event came from.
struct Event {
  EventType type;
  int control;
  int key;
  int keyCode;
  int flags;
  int button;
  int target;  // the control pressed, or for a focus event the one on the move's other side; or -1
};

}  // namespace mirvalde::dom
