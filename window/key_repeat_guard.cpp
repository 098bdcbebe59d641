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
    // The release of a repeat that Qt made leaves the key down.
    if (!key->isAutoRepeat()) down_[index] = false;
    lastReleasedKey_ = key->key();
    lastReleaseTime_ = key->timestamp();
    return false;
  }
  const bool onButton = qobject_cast<QAbstractButton*>(watched) != nullptr;
  // Qt marks the repeats it makes itself, as on Wayland.
  if (key->isAutoRepeat()) return onButton;
  // An unmarked press of a key still down is a repeat: X11 sends them so
  // (see reportHeldKeysWithoutReleases()), and the order of presses and
  // releases holds while a screen reader listens, when Qt posts every key
  // again without its timestamp. Where X11 still sends a repeat as a release
  // and a press, both carry one timestamp; Qt marks them only if the press
  // is already at hand when it reads the release, which under load it may
  // not be. Copies posted for a screen reader carry no timestamp (0): two of
  // those are equal without being a repeat.
  const bool atItsRelease = key->timestamp() != 0 && key->key() == lastReleasedKey_ &&
                            key->timestamp() == lastReleaseTime_;
  const bool repeat = down_[index] || atItsRelease;
  down_[index] = true;
  return repeat && onButton;
}

}  // namespace mirvalde
