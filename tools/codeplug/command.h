#pragma once
// The subcommands of orvk20-codeplug. Each one is a function from its parsed command line to an
// exit status; a refused input is thrown as `Refused` and a wrong command line as `UsageError`.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "tools/command_line/command_line.h"

namespace orvk20::codeplug_tool {

class RadioLines;

using tools::CommandLine;
using tools::Option;
using tools::UsageError;

inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;
// read's and program's status when every block crossed but the radio did not restart.
inline constexpr int kNotRestarted = 3;
// program's status for a SerialMismatch.
inline constexpr int kSerialMismatch = 4;
inline constexpr int kInterrupted = 128;  // and the signal

struct Command {
  std::string_view name;      // one word, or two for the archive's commands
  std::string_view operands;  // for the usage text
  std::size_t min_operands, max_operands;
  std::string_view summary;
  std::span<const Option> options;
  // A command that works on radios reaches them through the lines it is given.
  std::variant<int (*)(const CommandLine&), int (*)(const CommandLine&, RadioLines&)> run;
  std::string_view details = {};  // more for the command's --help
  int refused_status = kRefused;  // the status of a `Refused`
};

// A file or value that cannot be used; the message is the one-line reason.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// program's refusal of a radio whose serial number is not the image's.
struct SerialMismatch : Refused {
  using Refused::Refused;
};

// SIGINT, SIGTERM or SIGHUP stopped the work, after the port and the radio were put back.
struct Interrupted {
  int signal;
  std::string what;  // what became of the radio
};

int decode(const CommandLine&);
int repack(const CommandLine&);
int encode(const CommandLine&);
int diff(const CommandLine&);
int report(const CommandLine&);
int read(const CommandLine&, RadioLines&);
int program(const CommandLine&, RadioLines&);
int clone(const CommandLine&, RadioLines&);
int archive_list(const CommandLine&);
int archive_find(const CommandLine&);
int archive_export(const CommandLine&);

}  // namespace orvk20::codeplug_tool
