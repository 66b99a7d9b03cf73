#pragma once
// The signal handlers of the terminal platform: the terminating signals and
// the fatal faults, the latter on a stack of their own so that an overflowed
// stack still reaches them; and the async-signal-safe terminal input and
// output the handlers use.
#include <string_view>

namespace orvk20::platform {

// Installs the handlers; the ones from before are kept for restore.
void install_terminal_signals(void (*on_terminating)(int), void (*on_fatal)(int));
void restore_terminal_signals();

// Async-signal-safe, on standard output and standard input.
void write_all(std::string_view bytes);
// One key, an escape sequence counting as one; what is left of it is dropped.
void read_one_key();
// Gives the signal its default action, which ends the program.
void die_of(int signo);

}  // namespace orvk20::platform
