#pragma once
// LPT1 as a command ("|lp -d QUEUE"): each job is spooled in memory and the
// command is started only once the job is whole, with the job as its standard
// input. So a job stopped half-way, or a program ended by a signal, never
// prints half a job, and a command that does not read can never hold the
// program in a write.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/buffered_printer.h"
#include "platform/clock.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

class CommandPrinter final : public BufferedPrinter {
 public:
  // `command` is run by /bin/sh; one still running `time_allowed` after it
  // was started is ended, and the job timed out.
  CommandPrinter(std::string command, Clock& clock, std::chrono::milliseconds time_allowed = std::chrono::seconds(30));
  ~CommandPrinter() override = default;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  std::uint8_t status() override;
  std::uint8_t end_job() override;
  std::uint8_t abandon_job() override;
  std::string failure_text() const override { return failure_text_; }

 private:
  void open_job() override;
  void flush() override;
  // Runs the command on the spooled job and waits for it.
  void run();
  bool wait_for(pid_t pid, int& wait_status);

  std::string command_;
  Clock& clock_;
  std::chrono::milliseconds time_allowed_;
  UniqueFd spool_;
  std::string failure_text_;
};

// Ends the process group of a print command still running; async-signal-safe,
// for the handlers that end the program.
void end_running_print_command();

}  // namespace orvk20::platform
