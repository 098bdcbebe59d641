#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe/child.h"
#include "probe/commands.h"
#include "probe/stats.h"

namespace probe {
namespace {

constexpr double timeoutMs = 3000;
// Between keys that are not timed, so that the timed one meets an idle program.
constexpr unsigned settleMicroseconds = 40'000;

class Driver {
 public:
  Driver(XServer& server, Window window) : server_(server), window_(window) {}

  /// Strikes Enter and waits until `area` changes on the server; -1 if it never does.
  double enterUntilChanged(const Rect& area) {
    const std::vector<char> before = server_.pixels(window_, area);
    const auto start = Clock::now();
    server_.strike('\r');
    while (millisecondsSince(start) < timeoutMs) {
      if (server_.pixels(window_, area) != before) return millisecondsSince(start);
      usleep(50);
    }
    return -1;
  }

  /// Types an answer and the Enter that moves the focus on to "判定".
  void answer(const std::string& text) {
    usleep(settleMicroseconds);
    for (const char c : text) {
      server_.strike(c);
      usleep(2000);  // apart, as a hand types, or a press looks like a repeat
    }
    server_.strike('\r');
    usleep(settleMicroseconds);
  }

 private:
  XServer& server_;
  Window window_;
};

struct Figures {
  std::vector<double> pose, judge;
  int missed = 0;

  void add(std::vector<double>& list, double ms) {
    if (ms < 0) {
      ++missed;
    } else {
      list.push_back(ms);
    }
  }
};

// The program prints "key <button caption> <ms to handled> <ms to painted>"
// for every Enter on a button, timed from the key's arrival in the process.
std::map<std::string, std::vector<double>[2]> inProcess(const std::string& output) {
  std::map<std::string, std::vector<double>[2]> result;
  std::istringstream lines(output);
  std::string word, caption;
  double handled = 0, painted = 0;
  while (lines >> word >> caption >> handled >> painted) {
    if (word != "key") continue;
    result[caption][0].push_back(handled);
    result[caption][1].push_back(painted);
  }
  return result;
}

void print(const char* what, const std::vector<double>& outside, std::vector<double> (&inside)[2]) {
  std::printf(
      "  %-28s %4zu  median %6.3f  worst %7.3f  | in process: handled %6.3f, painted %6.3f\n", what,
      outside.size(), median(outside), worst(outside), median(inside[0]), median(inside[1]));
}

}  // namespace

Rect parseRect(const std::string& text) {
  Rect rect;
  char comma = 0;
  std::istringstream in(text);
  if (!(in >> rect.x >> comma >> rect.y >> comma >> rect.width >> comma >> rect.height)) {
    throw std::invalid_argument("not x,y,w,h: " + text);
  }
  return rect;
}

int keys(int rounds, const Rect& question, const Rect& mark, const Command& program) {
  XServer server;
  server.drain();
  Child child(program);
  const FirstFrame frame = server.watchFirstFrame(child.started(), 10'000);
  if (frame.paintedMs < 0) throw std::runtime_error(program[0] + ": no frame painted");
  server.focus(frame.window);
  usleep(500'000);

  Driver driver(server, frame.window);
  Figures figures;
  for (int round = 0; round < rounds; ++round) {
    // The harness's drill draws both addends as -h, and h starts at 10.
    const int sum = -2 * (10 + round);
    figures.add(figures.pose, driver.enterUntilChanged(question));
    driver.answer(std::to_string(sum + 1));
    figures.add(figures.judge, driver.enterUntilChanged(mark));
    driver.answer(std::to_string(sum));
    figures.add(figures.judge, driver.enterUntilChanged(mark));
    usleep(settleMicroseconds);
  }
  auto inside = inProcess(child.stop());

  std::string name = program[0].substr(program[0].find_last_of('/') + 1);
  for (std::size_t i = 1; i < program.size(); ++i) name += " " + program[i];
  std::printf(
      "%s: Enter until painted, ms (seen on the X server; in process from the key's\n"
      "arrival to the handler's end and to the end of the paint)\n",
      name.c_str());
  print("\"出題\" until question shown", figures.pose, inside["出題"]);
  print("\"判定\" until mark shown", figures.judge, inside["判定"]);
  if (figures.missed)
    std::printf("  %d Enter presses changed nothing within %.0f ms\n", figures.missed, timeoutMs);
  return figures.missed ? 1 : 0;
}

}  // namespace probe
