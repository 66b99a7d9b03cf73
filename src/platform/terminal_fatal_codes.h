#pragma once
// What the fatal screen is made of on the terminal: the terminal's codes for
// the box, and the run-time error code and text of each fatal signal.
#include <string_view>
#include <utility>

#include "platform/fatal_screen.h"
#include "platform/terminal_video.h"

namespace orvk20::platform {

// The codes of the terminal in use; the video must have started.
TerminalCodes terminal_fatal_codes(const TerminalVideo& video);

// The run-time error code and text of a fatal signal, as the DOS run-time
// library reported its faults.
std::pair<int, std::string_view> run_time_error(int signo);

}  // namespace orvk20::platform
