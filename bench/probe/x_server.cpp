/*
 * Opens the default display, requires DAMAGE and XTest, and listens for maps under the root window
 * and every raw damage rectangle on it. watchFirstFrame takes the first map that is not
 * override-redirect as the program's window and the first damage overlapping it as its first
 * paint. drain should come before each launch so that older events are not counted. strike fakes
 * keys, and pixels reads an area back for before-and-after comparison.
 */
#include "probe/x_server.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <stdexcept>

namespace probe {
namespace {

// Each box starts before the other ends on both axes, so boxes that only touch, like x 0 width 10
// and x 10, do not overlap.
bool overlaps(const Rect& a, int x, int y, int width, int height) {
  return x < a.x + a.width && a.x < x + width && y < a.y + a.height && a.y < y + height;
}

KeySym keysym(char character) {
  if (character == '\r') return XK_Return;
  if (character == '-') return XK_minus;
  // XK_0 to XK_9 are consecutive, so '7' maps to XK_0 + 7.
  if (character >= '0' && character <= '9') return XK_0 + (character - '0');
  throw std::invalid_argument("no key for this character");
}

}  // namespace

XServer::XServer() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the X display");
  root_ = DefaultRootWindow(display_);
  int damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  if (!XTestQueryExtension(display_, &xtestEvent, &xtestError, &major, &minor)) {
    throw std::runtime_error("the X server has no XTEST extension");
  }
  // Map notifications of top-level windows, and every drawing anywhere on the
  // screen, as rectangles: without a compositor, drawing into a window
  // damages the root window's contents too.
  XSelectInput(display_, root_, SubstructureNotifyMask);
  // Raw rectangles give one event per damaged area, each carrying its own rectangle.
  damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
  // The sync makes the selection and the damage object exist on the server before anything is
  // launched.
  XSync(display_, False);
}

XServer::~XServer() {
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

void XServer::drain() {
  // The sync first pulls in events the server has already sent, so they are discarded too.
  XSync(display_, False);
  XEvent event;
  while (XPending(display_)) XNextEvent(display_, &event);
}

FirstFrame XServer::watchFirstFrame(Clock::time_point start, double timeoutMs) {
  FirstFrame frame;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  while (frame.paintedMs < 0) {
    // Each event is timed as it is read, so the probe waits in poll() rather
    // than sleeping: the time read is the time the server sent it.
    while (XPending(display_) && frame.paintedMs < 0) {
      XEvent event;
      XNextEvent(display_, &event);
      const double now = millisecondsSince(start);
      if (event.type == MapNotify && !frame.window && !event.xmap.override_redirect) {
        frame.window = event.xmap.window;
        frame.mappedMs = now;
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, frame.window, &attributes);
        // The position is relative to the parent, which is the root when nothing reparents the
        // window, so it matches the damage rectangles reported on the root.
        frame.place = {attributes.x, attributes.y, attributes.width, attributes.height};
      } else if (event.type == damageEvent_ + XDamageNotify && frame.window) {
        const auto& area = reinterpret_cast<XDamageNotifyEvent&>(event).area;
        if (overlaps(frame.place, area.x, area.y, area.width, area.height)) frame.paintedMs = now;
      }
    }
    if (frame.paintedMs >= 0) break;
    const double left = timeoutMs - millisecondsSince(start);
    if (left <= 0) break;
    // The wait is at most the time left, plus 1 ms: with 0.7 ms left the cast gives 0, and a zero
    // timeout would return at once and spin.
    poll(&connection, 1, static_cast<int>(left) + 1);
  }
  return frame;
}

void XServer::focus(Window window) {
  // No window manager runs on the benchmark's server to give the focus.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XServer::strike(char character) {
  const KeyCode code = XKeysymToKeycode(display_, keysym(character));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  // The flush sends both events now rather than with the next request.
  XFlush(display_);
}

std::vector<char> XServer::pixels(Window window, const Rect& area) {
  XImage* image = XGetImage(display_, window, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("cannot read the window's pixels");
  // The copy covers bytes_per_line times height, row padding included. Two reads of the same area
  // have the same layout, so they compare byte for byte.
  std::vector<char> bytes(
      image->data,
      image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height);
  XDestroyImage(image);
  return bytes;
}

}  // namespace probe
