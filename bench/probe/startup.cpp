#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe/child.h"
#include "probe/commands.h"
#include "probe/stats.h"

namespace probe {
namespace {

// Long enough for anything a program does right after its first frame (the
// icon, a second paint) to count in its peak memory.
constexpr unsigned settleMicroseconds = 500'000;
constexpr double timeoutMs = 10'000;

struct Run {
  double paintMs;
  double cpuMs;
  double megabytes;
};

Run launch(XServer& server, const Command& command) {
  server.drain();
  Child child(command);
  const FirstFrame frame = server.watchFirstFrame(child.started(), timeoutMs);
  if (frame.paintedMs < 0) throw std::runtime_error(command[0] + ": no frame painted");
  usleep(settleMicroseconds);
  const double megabytes = static_cast<double>(child.peakKilobytes()) / 1024;
  child.stop();
  // Idle after its first frame, a program spends its processor time on
  // starting: a figure that other work on the machine disturbs less.
  return {frame.paintedMs, child.cpuMs(), megabytes};
}

std::string name(const Command& command) {
  return command[0].substr(command[0].find_last_of('/') + 1);
}

}  // namespace

int startup(int pairs, int warmup, const Command& floor, const Command& program) {
  XServer server;
  const std::string a = name(floor), b = name(program);
  std::printf(
      "Start-up: first frame painted (ms after process start), processor time used (ms,\n"
      "user and system) and peak resident memory (MB, VmHWM), %d pairs after %d warm-up\n"
      "pairs, %s (a) and %s (b) alternately.\n\n",
      pairs, warmup, a.c_str(), b.c_str());
  std::printf("%4s  %8s %8s %6s  %8s %8s %6s  %8s %8s %6s\n", "pair", "paint a", "paint b", "b/a",
              "cpu a", "cpu b", "b/a", "MB a", "MB b", "b/a");
  std::vector<double> paintA, paintB, paintRatio, cpuA, cpuB, cpuRatio, memA, memB, memRatio;
  for (int i = -warmup; i < pairs; ++i) {
    // Each goes first in every other pair, so neither always meets a warmer cache.
    Run runA{}, runB{};
    if (i % 2 == 0) {
      runA = launch(server, floor);
      runB = launch(server, program);
    } else {
      runB = launch(server, program);
      runA = launch(server, floor);
    }
    if (i < 0) continue;
    paintA.push_back(runA.paintMs);
    paintB.push_back(runB.paintMs);
    paintRatio.push_back(runB.paintMs / runA.paintMs);
    cpuA.push_back(runA.cpuMs);
    cpuB.push_back(runB.cpuMs);
    cpuRatio.push_back(runB.cpuMs / runA.cpuMs);
    memA.push_back(runA.megabytes);
    memB.push_back(runB.megabytes);
    memRatio.push_back(runB.megabytes / runA.megabytes);
    std::printf("%4d  %8.1f %8.1f %6.3f  %8.1f %8.1f %6.3f  %8.2f %8.2f %6.3f\n", i + 1,
                runA.paintMs, runB.paintMs, paintRatio.back(), runA.cpuMs, runB.cpuMs,
                cpuRatio.back(), runA.megabytes, runB.megabytes, memRatio.back());
    std::fflush(stdout);
  }
  std::printf("%-4s  %8.1f %8.1f %6s  %8.1f %8.1f %6s  %8.2f %8.2f\n", "med", median(paintA),
              median(paintB), "", median(cpuA), median(cpuB), "", median(memA), median(memB));
  std::printf(
      "\nMedian of pairwise ratios %s / %s: first paint %.3f, processor time %.3f,\n"
      "peak memory %.3f\n",
      b.c_str(), a.c_str(), median(paintRatio), median(cpuRatio), median(memRatio));
  return 0;
}

}  // namespace probe
