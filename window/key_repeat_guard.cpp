#include "key_repeat_guard.h"

#include <QKeyEvent>

namespace mirvalde {
namespace {

bool pressesButton(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
    return QObject::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyRelease) {
    lastReleasedKey_ = key->key();
    lastReleaseTime_ = key->timestamp();
    return false;
  }
  // Under load X11 sometimes delivers a repeat unmarked; it still comes as a
  // release and a press with the same timestamp. While a screen reader
  // listens, Qt hands each key to the accessibility registry first and posts
  // copies afterwards that carry no timestamp (0): two of those are equal
  // without being a repeat, so the rule holds only for real timestamps.
  const bool unmarkedRepeat = key->timestamp() != 0 && key->key() == lastReleasedKey_ &&
                              key->timestamp() == lastReleaseTime_;
  return (key->isAutoRepeat() || unmarkedRepeat) && pressesButton(key->key());
}

}  // namespace mirvalde
