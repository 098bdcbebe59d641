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
  double megabytes;
};

Run launch(XServer& server, const Command& command) {
  server.drain();
  Child child(command);
  const FirstFrame frame = server.watchFirstFrame(child.started(), timeoutMs);
  if (frame.paintedMs < 0) throw std::runtime_error(command[0] + ": no frame painted");
  usleep(settleMicroseconds);
  const Run run{frame.paintedMs, static_cast<double>(child.peakKilobytes()) / 1024};
  child.stop();
  return run;
}

std::string name(const Command& command) {
  return command[0].substr(command[0].find_last_of('/') + 1);
}

}  // namespace

int startup(int pairs, int warmup, const Command& floor, const Command& program) {
  XServer server;
  const std::string a = name(floor), b = name(program);
  std::printf("Start-up: first frame painted (ms after process start) and peak resident memory\n");
  std::printf("(MB, VmHWM), %d pairs after %d warm-up pairs, %s and %s alternately.\n\n", pairs,
              warmup, a.c_str(), b.c_str());
  std::printf("%4s  %10s %10s %7s  %10s %10s %7s\n", "pair", (a + " ms").c_str(),
              (b + " ms").c_str(), "ratio", (a + " MB").c_str(), (b + " MB").c_str(), "ratio");
  std::vector<double> paintA, paintB, paintRatio, memA, memB, memRatio;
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
    memA.push_back(runA.megabytes);
    memB.push_back(runB.megabytes);
    memRatio.push_back(runB.megabytes / runA.megabytes);
    std::printf("%4d  %10.1f %10.1f %7.3f  %10.2f %10.2f %7.3f\n", i + 1, runA.paintMs,
                runB.paintMs, paintRatio.back(), runA.megabytes, runB.megabytes,
                memRatio.back());
    std::fflush(stdout);
  }
  std::printf("%-4s  %10.1f %10.1f %7s  %10.2f %10.2f\n", "med", median(paintA), median(paintB),
              "", median(memA), median(memB));
  std::printf("\nMedian of pairwise ratios %s / %s: first paint %.3f, peak memory %.3f\n",
              b.c_str(), a.c_str(), median(paintRatio), median(memRatio));
  return 0;
}

}  // namespace probe
