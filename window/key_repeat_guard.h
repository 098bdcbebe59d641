// Keeps a held key from pressing a button again and again: holding Enter after
// a right answer must not pose the next question before "○" has been seen.
#pragma once

#include <QObject>
#include <array>

namespace mirvalde {

// Installed on the window's controls, it follows Enter, keypad Enter and
// Space down and up on all of them, and holds back on the buttons a press of
// a key that is still down: each press of the key moves the drill once,
// whichever control it lands on.
class KeyRepeatGuard : public QObject {
  Q_OBJECT

 public:
  explicit KeyRepeatGuard(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<bool, 3> down_{};  // by buttonKey()
  int lastReleasedKey_ = 0;
  quint64 lastReleaseTime_ = 0;
};

// On X11, has the X server send a held key's repeats as presses alone, with
// no release between them (XKB's detectable auto-repeat), so that a key
// stays down from its press to its one release. Elsewhere it does nothing.
void reportHeldKeysWithoutReleases();

}  // namespace mirvalde
