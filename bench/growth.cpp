// How the window's cost grows with the work: peak memory after 10 and after
// 20,000 and more questions, each answered right, and the time "判定" takes over
// answers from 10 to 32,767 characters long.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "main_window.h"
#include "probe/stats.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Form {
  mirvalde::MainWindow window;
  QPushButton* command1 = window.findChild<QPushButton*>("Command1");
  QPushButton* command2 = window.findChild<QPushButton*>("Command2");
  QLineEdit* text1 = window.findChild<QLineEdit*>("Text1");
};

// The sum of the question posed, as the drill holds it.
int sum(const mirvalde::Drill& drill) {
  return static_cast<int>(drill.firstOperand()) + drill.secondOperand();
}

void answerRight(Form& form, int questions) {
  for (int i = 0; i < questions; ++i) {
    form.command1->click();
    form.text1->setText(QString::number(sum(form.window.drill())));
    form.command2->click();
    QApplication::processEvents();  // paints it, as a learner would see it
  }
}

long status(const std::string& key) {
  std::ifstream file("/proc/self/status");
  std::string word;
  long value = -1;
  while (file >> word) {
    if (word == key) {
      file >> value;
      break;
    }
    file.ignore(1 << 16, '\n');
  }
  return value;
}

// "判定" on a wrong answer of `length` characters, median of several.
double judgeMicroseconds(Form& form, const QString& digits, int length) {
  const QString answer = digits.repeated(length / digits.size() + 1).left(length);
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) {
    form.text1->setText(answer);
    const auto start = Clock::now();
    form.command2->click();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    QApplication::processEvents();
  }
  return probe::median(times);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  mirvalde::prepareApplication();
  Form form;
  form.window.show();
  QApplication::processEvents();

  std::printf("Memory after n questions answered right, kB\n");
  std::printf("%8s  %12s %16s %14s\n", "n", "peak (VmHWM)", "resident (VmRSS)", "range after");
  int answered = 0;
  for (const int checkpoint : {10, 100, 1000, 10'000, 11'000, 20'000, 30'000}) {
    answerRight(form, checkpoint - answered);
    answered = checkpoint;
    std::printf("%8d  %12ld %16ld %14d\n", checkpoint, status("VmHWM:"), status("VmRSS:"),
                form.window.drill().operandRange());
  }
  std::printf("\n");

  // The answer area stays up after a right answer; pose one more question
  // to judge against, wrongly, so "判定" stays in place.
  form.command1->click();
  std::printf("\"判定\" on a wrong answer, median of 15 (handler only, no paint)\n");
  std::printf("%8s  %14s %10s  %14s %10s\n", "chars", "digits µs", "ns/char", "full-width µs",
              "ns/char");
  for (const int length : {10, 100, 1000, 10'000, 32'767}) {
    const double narrow = judgeMicroseconds(form, "1234567890", length);
    const double wide = judgeMicroseconds(form, "１２３４５６７８９０", length);
    std::printf("%8d  %14.2f %10.2f  %14.2f %10.2f\n", length, narrow, narrow * 1000 / length, wide,
                wide * 1000 / length);
  }
  return 0;
}
