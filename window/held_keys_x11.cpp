// Apart from the guard: Xlib's headers define names such as KeyPress and
// FocusIn that Qt's event types also use.
#include <QGuiApplication>

#include "key_repeat_guard.h"

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace mirvalde {

// A held key's repeats come from the X server, by default each as a release
// and a press; Qt tells them from a real release and press only if the press
// has already arrived when it reads the release. Asked for detectable
// auto-repeat, the server leaves the releases out. The setting belongs to
// this program's connection alone.
void reportHeldKeysWithoutReleases() {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (Display* display = x11 ? x11->display() : nullptr) {
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
  }
#endif
}

}  // namespace mirvalde
