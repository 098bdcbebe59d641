/*
 * Runs a command as a child process whose standard output goes into a pipe, timing from just
 * before the fork. While it runs, peakKilobytes reads its /proc status. stop sends SIGTERM, reads
 * the pipe to its end, reaps the child and records its processor time, so cpuMs holds a figure
 * only after stop.
 */
#include "probe/child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace probe {

Child::Child(const std::vector<std::string>& command) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // The clock starts before fork(): exec and dynamic linking are start-up too.
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Unless the parent closes its own write end, the read in stop would never see end of file.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

Child::~Child() {
  if (pid_ > 0) stop();
}

long Child::peakKilobytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      break;
    }
    status.ignore(1 << 16, '\n');
  }
  return value;
}

std::string Child::stop() {
  std::string text;
  if (pid_ <= 0) return text;
  kill(pid_, SIGTERM);
  char buffer[4096];
  for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(output_);
  rusage usage{};
  wait4(pid_, nullptr, 0, &usage);
  // For example, 1 s and 250000 µs give 1250 ms.
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  cpuMs_ = ms(usage.ru_utime) + ms(usage.ru_stime);
  pid_ = 0;
  return text;
}

}  // namespace probe
