// Watches programs from outside, on the X server they draw on.
//
//   probe startup PAIRS WARMUP -- FLOOR... -- PROGRAM...
//     Launches the two programs in turn, WARMUP pairs unreported, then PAIRS
//     pairs: the time from process start to the first frame painted in the
//     program's window, and its peak resident memory.
//   probe keys ROUNDS QUESTION MARK -- PROGRAM...
//     Drives a drill window by keys: each round poses a question, judges a
//     wrong and then the right answer, timing each Enter until the area
//     QUESTION (x,y,w,h) or MARK changes on the server.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "probe/commands.h"

namespace {

// Splits "a b -- c d -- e" into {a b}, {c d}, {e}.
std::vector<std::vector<std::string>> groups(int argc, char* argv[]) {
  std::vector<std::vector<std::string>> result(1);
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      result.emplace_back();
    } else {
      result.back().emplace_back(argv[i]);
    }
  }
  return result;
}

int usage() {
  std::fputs(
      "usage: probe startup PAIRS WARMUP -- FLOOR... -- PROGRAM...\n"
      "       probe keys ROUNDS X,Y,W,H X,Y,W,H -- PROGRAM...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) try {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const auto parts = groups(argc, argv);
  if (command == "startup" && parts.size() == 3 && parts[0].size() == 2) {
    return probe::startup(std::stoi(parts[0][0]), std::stoi(parts[0][1]), parts[1], parts[2]);
  }
  if (command == "keys" && parts.size() == 2 && parts[0].size() == 3) {
    return probe::keys(std::stoi(parts[0][0]), probe::parseRect(parts[0][1]),
                       probe::parseRect(parts[0][2]), parts[1]);
  }
  return usage();
} catch (const std::exception& error) {
  std::fprintf(stderr, "probe: %s\n", error.what());
  return 1;
}
