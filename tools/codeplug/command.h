#pragma once
// The subcommands of orvk20-codeplug. Each one is a function from its arguments to an exit
// status; a refused input is thrown as `Refused` and a wrong command line as `UsageError`.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvk20::codeplug_tool {

using Args = std::span<const std::string>;

struct Command {
  std::string_view name;
  std::string_view synopsis;  // the arguments, for the usage text
  std::string_view summary;
  int (*run)(Args);
};

// A file or value that cannot be used; the message is the one-line reason.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// SIGINT, SIGTERM or SIGHUP stopped the work, after the port and the radio were put back.
struct Interrupted {
  int signal;
  std::string what;  // what became of the radio
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws UsageError unless there are exactly `count` arguments.
void expect_args(Args a, std::size_t count);

int decode(Args);
int repack(Args);
int encode(Args);
int diff(Args);
int report(Args);
int read(Args);
int program(Args);
int archive(Args);

// read's and program's status when every block crossed but the radio did not restart.
inline constexpr int kNotRestarted = 3;

// Takes "--port DEV" off the front of the arguments; returns DEV.
std::string port_option(Args& a);

}  // namespace orvk20::codeplug_tool
