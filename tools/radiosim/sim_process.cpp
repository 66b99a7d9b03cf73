/*
 * Starts a simulator with its standard output on a pipe, reads one device path per expected radio
 * from it, and later stops and reaps it. The constructor returns once the paths have come or the
 * pipe has ended, so they are settled before a caller can ask. A process id of 0 marks that
 * nothing is running.
 */
#include "tools/radiosim/sim_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/unique_fd.h"

extern char** environ;

namespace orvk20::radiosim {

SimulatorProcess::SimulatorProcess(const std::string& executable, std::vector<std::string> args, std::size_t radios)
    : paths_(std::max<std::size_t>(radios, 1)) {
  args.insert(args.begin(), executable);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int ends[2];
  if (::pipe(ends) != 0) return;
  const platform::UniqueFd reading(ends[0]);
  platform::UniqueFd writing(ends[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writing.get(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, reading.get());
  if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
  posix_spawn_file_actions_destroy(&actions);
  // With this end closed, a simulator that dies before its paths ends the reads.
  writing.close();
  char c;
  for (std::string& path : paths_)
    while (::read(reading.get(), &c, 1) == 1 && c != '\n') path += c;
}

int SimulatorProcess::stop() {
  // Nothing started, or already reaped: the stored status is returned, -1 if there never was a
  // child. The test also keeps 0 from kill(), which would signal the caller's own process group.
  if (pid_ <= 0) return status_;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, &status_, 0);
  pid_ = 0;
  return status_;
}

}  // namespace orvk20::radiosim
