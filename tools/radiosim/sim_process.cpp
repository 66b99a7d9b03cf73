#include "tools/radiosim/sim_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace orvk20::radiosim {

SimulatorProcess::SimulatorProcess(const std::string& executable, std::vector<std::string> args, std::size_t radios)
    : paths_(std::max<std::size_t>(radios, 1)) {
  args.insert(args.begin(), executable);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char c;
  for (std::string& path : paths_)
    while (::read(out[0], &c, 1) == 1 && c != '\n') path += c;
  ::close(out[0]);
}

int SimulatorProcess::stop() {
  if (pid_ <= 0) return status_;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, &status_, 0);
  pid_ = 0;
  return status_;
}

}  // namespace orvk20::radiosim
