// Keeps a held key from pressing a button again and again: holding Enter after
// a right answer must not pose the next question before "○" has been seen.
#pragma once

#include <QObject>

namespace mirvalde {

class KeyRepeatGuard : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int lastReleasedKey_ = 0;
  quint64 lastReleaseTime_ = 0;
};

}  // namespace mirvalde
