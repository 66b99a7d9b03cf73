#include <array>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"

namespace orvk20::codeplug_tool {
namespace {

constexpr std::array<Command, 8> kCommands = {{
    {"decode", "FILE", "print the radio data of a codeplug image as JSON", decode},
    {"repack", "FILE OUT", "unpack and pack FILE into OUT, as SAVE writes it", repack},
    {"encode", "JSON --base FILE OUT",
     "write the values of JSON into the image FILE, giving OUT; keys left out keep FILE's values; a changed "
     "value outside its field's limits, or one the image would give back as another, is refused",
     encode},
    {"diff", "A B", "list the fields whose values differ between two images", diff},
    {"report", "[--printer] FILE",
     "print the configuration summary of FILE as text; --printer gives the printer's bytes (CR LF, form feed)", report},
    {"read", "--port DEV OUT", "read the codeplug of the radio on serial device DEV into OUT", read},
    {"program", "--port DEV IN [--verify]",
     "program IN into the radio on DEV if its model and options match; --verify reads it back", program},
    {"archive", "list DIR | find DIR SERIAL | export DIR",
     "list the archive table of folder DIR, show the record of a serial number, or write it as CSV", archive},
}};

constexpr int kUsage = 2;
constexpr int kRefused = 1;
constexpr int kInterrupted = 128;  // and the signal

void print_usage(std::ostream& out) {
  out << "usage: orvk20-codeplug COMMAND ARGS...\n\n";
  for (const Command& c : kCommands) out << "  " << c.name << ' ' << c.synopsis << "\n      " << c.summary << '\n';
  out << "\nread and program keep a copy of each image read or programmed in HISTORY in the current\n"
         "directory, as the service program does.\n";
  out << "\nExit status: 0 success, 1 refused file or failed transfer (program says when the radio\n"
         "is left partly programmed), 2 usage error, 3 read or program moved every block but the\n"
         "radio did not restart (switch it off and on; read still writes OUT), 128 + N stopped by\n"
         "signal N (SIGINT, SIGTERM, SIGHUP): the port is put back as it was found, a stopped\n"
         "radio is reset and no output is left.\n";
}

}  // namespace

void expect_args(Args a, std::size_t count) {
  if (a.size() != count) throw UsageError("wrong number of arguments");
}

}  // namespace orvk20::codeplug_tool

int main(int argc, char** argv) {
  using namespace orvk20::codeplug_tool;
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (!all.empty() && (all[0] == "--help" || all[0] == "-h")) {
    print_usage(std::cout);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (all.empty() || all[0] != c.name) continue;
    try {
      return c.run(Args(all).subspan(1));
    } catch (const UsageError& e) {
      std::cerr << "orvk20-codeplug " << c.name << ": " << e.what() << "\nusage: orvk20-codeplug " << c.name << ' '
                << c.synopsis << '\n';
      return kUsage;
    } catch (const Refused& e) {
      std::cerr << "orvk20-codeplug: " << e.what() << '\n';
      return kRefused;
    } catch (const Interrupted& e) {
      std::cerr << "orvk20-codeplug: interrupted by signal " << e.signal << "; " << e.what << '\n';
      return kInterrupted + e.signal;
    }
  }
  if (!all.empty()) std::cerr << "orvk20-codeplug: unknown command '" << all[0] << "'\n";
  print_usage(std::cerr);
  return kUsage;
}
