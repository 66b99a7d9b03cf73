#pragma once
// orvk20-radiosim as a child process, for the tests and the benchmark: started
// with its arguments, stopped with SIGTERM.
#include <sys/types.h>

#include <string>
#include <vector>

namespace orvk20::radiosim {

class SimulatorProcess {
 public:
  // Stays empty in path() when the simulator could not start.
  SimulatorProcess(const std::string& executable, std::vector<std::string> args);
  ~SimulatorProcess() { stop(); }
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // The pseudo-terminal it printed.
  const std::string& path() const { return path_; }
  // Sends SIGTERM and returns the wait status.
  int stop();

 private:
  pid_t pid_ = 0;
  int status_ = -1;
  std::string path_;
};

}  // namespace orvk20::radiosim
