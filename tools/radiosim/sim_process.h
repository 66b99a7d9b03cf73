#pragma once
// orvk20-radiosim as a child process, for the tests and the benchmark: started
// with its arguments, stopped with SIGTERM.
#include <sys/types.h>

#include <string>
#include <vector>

namespace orvk20::radiosim {

class SimulatorProcess {
 public:
  // Stays empty in path() when the simulator could not start. `radios` is how
  // many device paths it prints, one for each radio its arguments ask for.
  SimulatorProcess(const std::string& executable, std::vector<std::string> args, std::size_t radios = 1);
  ~SimulatorProcess() { stop(); }
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // The pseudo-terminal it printed first.
  const std::string& path() const { return paths_.front(); }
  // Each radio's, in order; empty strings for those it did not print.
  const std::vector<std::string>& paths() const { return paths_; }
  // Sends SIGTERM and returns the wait status.
  int stop();

 private:
  pid_t pid_ = 0;
  int status_ = -1;
  std::vector<std::string> paths_;
};

}  // namespace orvk20::radiosim
