// A 10 MB text pasted into the answer box from another program, through the X
// server's clipboard: the box keeps what fits and the window stays quick.
// The bounds are generous, for a loaded machine; the figures are printed.
#include <malloc.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <ctime>

#include "answer_box.h"
#include "drill_window.h"

using mirvalde::testing::DrillWindow;

namespace {

constexpr qsizetype pastedBytes = 10 * 1024 * 1024;

// AddressSanitizer holds freed memory back on purpose, to catch its reuse.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool freedMemoryIsKept = true;
#elif defined(__has_feature)
constexpr bool freedMemoryIsKept = __has_feature(address_sanitizer);
#else
constexpr bool freedMemoryIsKept = false;
#endif

double residentMegabytes() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').at(0).toDouble() / 1024;
  }
  return -1;
}

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Milliseconds the window takes over one key, repaint included.
double keyMilliseconds(const DrillWindow& w, Qt::Key key) {
  QElapsedTimer timer;
  timer.start();
  w.press(key);
  QTest::qWait(0);
  return static_cast<double>(timer.nsecsElapsed()) / 1e6 - 1;  // less press()'s pause
}

}  // namespace

class LongPasteTest : public QObject {
  Q_OBJECT

 private slots:
  void tenMegabytesFromAnotherProgram();
};

void LongPasteTest::tenMegabytesFromAnotherProgram() {
  // Every addend 3: the sum is 6, and a box of zeros reads 0, a wrong answer.
  DrillWindow w(mirvalde::testing::everyAddendThree());
  w.press(Qt::Key_Return);
  QTest::qWait(200);
  const double residentBefore = residentMegabytes();

  // xclip, in the foreground, holds the clipboard until it is stopped.
  QSignalSpy taken(QApplication::clipboard(), &QClipboard::dataChanged);
  QProcess xclip;
  xclip.start("xclip", {"-selection", "clipboard", "-quiet"});
  QVERIFY2(xclip.waitForStarted(), "xclip is needed (tools/setup test)");
  xclip.write(QByteArray(pastedBytes, '0'));
  xclip.closeWriteChannel();
  QTRY_VERIFY_WITH_TIMEOUT(!taken.isEmpty(), 20000);

  QElapsedTimer pasting;
  pasting.start();
  QTest::keyClick(w.form()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
  const double pasteSeconds = static_cast<double>(pasting.nsecsElapsed()) / 1e9;
  QCOMPARE(w.text1()->text().size(), mirvalde::answerBoxMaxLength);
  xclip.kill();
  xclip.waitForFinished();
  QTest::qWait(200);

  // The cursor blinks on while nothing else happens.
  const double cpuBefore = cpuSeconds();
  QTest::qWait(2000);
  const double idleLoad = (cpuSeconds() - cpuBefore) / 2;

  double slowestKey = 0;
  for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Left}) {
    slowestKey = std::max(slowestKey, keyMilliseconds(w, key));
  }
  QCOMPARE(w.text1()->text().size(), mirvalde::answerBoxMaxLength - 1);

  // Zeros read 0, within the limit: Enter moves on to "判定", which judges.
  w.press(Qt::Key_Return);
  QCOMPARE(w.focus(), "Command2");
  QElapsedTimer judging;
  judging.start();
  w.press(Qt::Key_Return);
  QTest::qWait(0);
  const double judgeMilliseconds = static_cast<double>(judging.nsecsElapsed()) / 1e6 - 1;
  QCOMPARE(w.label("Label4")->text(), "×");
  QCOMPARE(w.text1()->text(), "");
  QTest::qWait(200);
  // The 10 MB pass through as bytes and as a 20 MB string; freed, part of
  // that stays with the C library's heap for reuse. What is still in use
  // shows once the heap has handed back what is free.
  const double residentAfter = residentMegabytes();
  malloc_trim(0);
  const double inUseAfter = residentMegabytes();

  qInfo(
      "paste %.2f s; idle with %d characters: %.1f%% of a core; slowest key %.1f ms; "
      "judging %.1f ms; resident %.1f MB before, %.1f MB after (%.1f MB once trimmed)",
      pasteSeconds, mirvalde::answerBoxMaxLength, idleLoad * 100, slowestKey, judgeMilliseconds,
      residentBefore, residentAfter, inUseAfter);
  // A learner waiting a second on a key is waiting far too long.
  QVERIFY2(slowestKey < 1000, qPrintable(QString::number(slowestKey)));
  QVERIFY2(judgeMilliseconds < 1000, qPrintable(QString::number(judgeMilliseconds)));
  QVERIFY2(idleLoad < 0.5, qPrintable(QString::number(idleLoad)));
  if (freedMemoryIsKept) return;
  QVERIFY2(inUseAfter - residentBefore < 8, qPrintable(QString::number(inUseAfter)));
  QVERIFY2(residentAfter - residentBefore < 32, qPrintable(QString::number(residentAfter)));
}

MIRVALDE_TEST_MAIN(LongPasteTest)
#include "long_paste_test.moc"
