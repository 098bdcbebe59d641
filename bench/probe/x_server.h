// The probe's own connection to the X server: it sees every top-level window
// mapped and every change to the screen's pixels (DAMAGE on the root window),
// and it can press keys (XTest) and read pixels back (XGetImage).
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

namespace probe {

using Clock = std::chrono::steady_clock;

[[nodiscard]] inline double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

/// When a launched program's window showed up on the server, in ms after its start.
struct FirstFrame {
  Window window = 0;
  Rect place;
  double mappedMs = -1;
  double paintedMs = -1;
};

class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  /// Forgets events that came before, so that the next watch starts clean.
  void drain();
  /// Waits for the first top-level window mapped after `start` and the first
  /// damage to its area; paintedMs stays -1 when none came within the timeout.
  FirstFrame watchFirstFrame(Clock::time_point start, double timeoutMs);

  void focus(Window window);
  /// Presses and releases the key for one character ('\r' for Return).
  void strike(char character);
  /// The pixels of an area of a window, as the server holds them now.
  [[nodiscard]] std::vector<char> pixels(Window window, const Rect& area);

 private:
  Display* display_;
  Window root_;
  int damageEvent_ = 0;
  unsigned long damage_ = 0;
};

}  // namespace probe
