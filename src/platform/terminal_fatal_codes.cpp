/*
 * Gathers the terminal's control strings into callbacks and fixed texts from which the fatal
 * screen is built, and maps signals to error codes. The lookups need the terminal library already
 * started.
 */
#include "platform/terminal_fatal_codes.h"

#include <csignal>
#include <string>

#include "platform/terminal_curses.h"

namespace orvk20::platform {

TerminalCodes terminal_fatal_codes(const TerminalVideo& video) {
  TerminalCodes codes;
  codes.depth = video.depth();
  // The cup capability takes the row first, so the arguments change places.
  codes.move = [](int column, int row) { return capability("cup", row, column); };
  // The depth is copied into the lambda because codes is a local that is returned.
  codes.style = [depth = codes.depth](const TerminalStyle& style) {
    std::string out(capability("sgr0"));
    if (style.bold) out += capability("bold");
    if (style.blink) out += capability("blink");
    if (style.underline) out += capability("smul");
    if (style.reverse) out += capability("rev");
    if (style.invisible) out += capability("invis");
    if (depth != ColourDepth::none) {
      out += capability("setaf", style.foreground);
      out += capability("setab", style.background);
    }
    return out;
  };
  // This holds a reference, so the video must outlive the returned codes.
  codes.glyph = [&video](std::uint8_t ch) { return video.glyph_bytes(ch); };
  codes.begin = capability("civis");
  codes.end = std::string(capability("sgr0")) + std::string(capability("clear"));
  return codes;
}

std::pair<int, std::string_view> run_time_error(int signo) {
  switch (signo) {
    case SIGFPE:
      return {200, "Division By Zero"};
    case SIGILL:
      return {216, "Invalid Instruction"};
    case SIGABRT:
      return {217, "Program Aborted"};
    default:
      // SIGSEGV and SIGBUS end up here.
      return {216, "General Protection Fault"};
  }
}

}  // namespace orvk20::platform
