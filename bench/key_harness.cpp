// The drill's window (or, with --bare, the bare box, button and label) for
// the key probe: its drill draws both addends as -h, so the probe knows every
// sum, and it prints, for every Enter on a button, how long the process took
// from the key's arrival to the end of the handler and to the end of the paint:
//   key <button caption> <ms to handled> <ms to painted>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bare_drill.h"
#include "main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool isEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool outermost = depth_ == 0;
    // A key comes to the window first, then to the focused control, in nested calls.
    if (outermost && isEnter(event)) {
      auto* button = qobject_cast<QPushButton*>(focusWidget());
      caption_ = button ? button->text() : QString();
      arrived_ = Clock::now();
    }
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    if (!outermost || caption_.isEmpty()) return result;
    if (type == QEvent::KeyPress) {
      handledMs_ = msSince(arrived_);
    } else if (type == QEvent::UpdateRequest && handledMs_ >= 0) {
      std::printf("key %s %.4f %.4f\n", caption_.toUtf8().constData(), handledMs_,
                  msSince(arrived_));
      std::fflush(stdout);
      caption_.clear();
      handledMs_ = -1;
    }
    return result;
  }

 private:
  int depth_ = 0;
  QString caption_;
  Clock::time_point arrived_;
  double handledMs_ = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
  TimedApplication app(argc, argv);
  std::unique_ptr<QWidget> window;
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
    window = std::make_unique<BareDrill>();
  } else {
    mirvalde::prepareApplication();
    window = std::make_unique<mirvalde::MainWindow>(
        [] { return mirvalde::RandomSource([] { return 0.0; }); });
  }
  window->show();
  window->activateWindow();
  return QApplication::exec();
}
