// What a screen reader finds in Form1 through Qt: the roles Qt would not
// give by itself, the names and descriptions of the shared table, and the
// focus reports Qt would send in the wrong order.
#pragma once

#include "design.h"

class QWidget;

namespace mirvalde {

/// Gives Form1 the frame role that screen readers announce and track
/// windows by, and the notice its notification role. Once, at application start.
void installAccessibility();

/// A widget of `form`'s, of no size and never shown for long, through which
/// announce() speaks.
[[nodiscard]] QWidget* makeNotice(QWidget* form);

/// Has a screen reader speak `text` at once while the focus stays where it
/// is: the notice appears with `text` as its name, and goes again.
void announce(QWidget* notice, const QString& text);

/// Accessible names and descriptions of the controls that need them.
void applyAccessibility(const Widgets& widgets);

/// Reports the focus on `control` to assistive technology once more, after
/// the event now being handled. A focus move taken back from inside Qt's own
/// focus change is reported in the wrong order: the control that held the
/// focus for a moment comes last, and a screen reader announces it.
void reannounceFocus(QWidget* control);

}  // namespace mirvalde
