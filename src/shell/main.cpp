// The service program: takes no arguments but --help and --version.
#include <cstdio>
#include <cstring>

#include "platform/terminal_platform.h"
#include "shell/program.h"
#include "version/version.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--version") == 0) {
      std::printf("%s\n", orvk20::version::version_line("orvk20").c_str());
      return 0;
    }
    const bool help = std::strcmp(argv[1], "--help") == 0;
    std::fprintf(help ? stdout : stderr,
                 "Usage: orvk20 [--help | --version]\n"
                 "Service program for the Orvane K20+ portable radios. Run it in an 80 x 25\n"
                 "terminal; the serial ports, drives, printer, trace and data folder are set by\n"
                 "ORVK20_COM1, ORVK20_COM2, ORVK20_DRIVES, ORVK20_LPT1, ORVK20_TRACE and\n"
                 "ORVK20_DATA.\n");
    return help ? 0 : 2;
  }
  auto platform = orvk20::platform::TerminalPlatform::create();
  if (!platform) return 1;
  // Every way out puts the serial ports back, also a signal or a fatal fault.
  platform->add_exit_hook([&platform] { platform->serial_ports().restore_state(); });
  return orvk20::shell::orvk20(*platform);
}
