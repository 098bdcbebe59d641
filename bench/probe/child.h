// A program launched by the probe: its start time, its output and its peak
// resident memory.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "probe/x_server.h"

namespace probe {

class Child {
 public:
  /// Starts `command`; its standard output comes back through output().
  explicit Child(const std::vector<std::string>& command);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  [[nodiscard]] Clock::time_point started() const { return started_; }
  /// The peak resident memory so far, in kB (VmHWM).
  [[nodiscard]] long peakKilobytes() const;
  /// Ends the program and returns everything it printed.
  std::string stop();
  /// The processor time (user and system) the program used in all, in ms;
  /// known once it has stopped.
  [[nodiscard]] double cpuMs() const { return cpuMs_; }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
  Clock::time_point started_;
  double cpuMs_ = -1;
};

}  // namespace probe
