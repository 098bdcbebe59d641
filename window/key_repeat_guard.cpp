#include "key_repeat_guard.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>

namespace mirvalde {
namespace {

// The keys that press a button, numbered; -1 for any other.
int buttonKey(int key) {
  switch (key) {
    case Qt::Key_Return:
      return 0;
    case Qt::Key_Enter:
      return 1;
    case Qt::Key_Space:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

KeyRepeatGuard::KeyRepeatGuard(QObject* parent) : QObject(parent) {
  reportHeldKeysWithoutReleases();
}

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // A key released while the window is not active is released elsewhere:
    // the window will never hear of it.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) down_ = {};
    return false;
  }
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int index = buttonKey(key->key());
  if (index < 0) return false;
  if (event->type() == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) down_[index] = false;
    lastReleasedKey_ = key->key();
    lastReleaseTime_ = key->timestamp();
    return false;
  }
  // A repeat is marked as one by Qt (always on Wayland, where Qt makes the
  // repeats itself), or comes while its key is still down: X11 sends repeats
  // so (see reportHeldKeysWithoutReleases()), and the order of presses and
  // releases holds even when a screen reader listens, where Qt posts every
  // key again without its timestamp. Where X11 still sends a repeat as a
  // release and a press, both carry one timestamp; Qt marks them only if
  // the press is already at hand when the release is read, which under load
  // it may not be. Copies posted for a screen reader carry no timestamp (0):
  // two of those are equal without being a repeat.
  const bool unmarkedRepeat = key->timestamp() != 0 && key->key() == lastReleasedKey_ &&
                              key->timestamp() == lastReleaseTime_;
  const bool repeat = key->isAutoRepeat() || down_[index] || unmarkedRepeat;
  down_[index] = true;
  return repeat && qobject_cast<QAbstractButton*>(watched) != nullptr;
}

}  // namespace mirvalde
