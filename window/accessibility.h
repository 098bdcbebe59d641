// What a screen reader finds in Form1 through Qt: the roles Qt would not
// give by itself, the names and descriptions of the shared table, and the
// focus reports Qt would send in the wrong order.
#pragma once

#include "design.h"

class QWidget;

namespace mirvalde {

/// Gives Form1 the frame role that screen readers announce and track
/// windows by. Once, at application start.
void installAccessibility();

/// Accessible names and descriptions of the controls that need them.
void applyAccessibility(const Widgets& widgets);

/// Reports the focus on `control` to assistive technology once more, after
/// the event now being handled. A focus move taken back from inside Qt's own
/// focus change is reported in the wrong order: the control that held the
/// focus for a moment comes last, and a screen reader announces it.
void reannounceFocus(QWidget* control);

}  // namespace mirvalde
