// orvk20-codeplug: each command's options and operands in one table entry; the parsing and the
// help are made from the table, and a command sees only its parsed command line.
#include "tool.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "version/version.h"

namespace orvk20::codeplug_tool {
namespace {

constexpr Option kHelp{"help", 'h', "", "show this help and exit"};
constexpr Option kVersion{"version", 'V', "", "show the version and exit"};
constexpr Option kPort{"port", 'p', "DEV", "the serial device of the radio", true};
constexpr Option kQuiet{"quiet", 'q', "", "no progress on standard error"};

// Each command's options: a new option is one line here, read by the command with line.has() or
// line.value().
constexpr Option kNoOptions[] = {kHelp};
constexpr Option kEncodeOptions[] = {{"base", 'b', "FILE", "the image whose values JSON changes", true}, kHelp};
constexpr Option kReportOptions[] = {
    {"printer", 0, "", "the printer's bytes: CR LF line ends, a form feed after the page"},
    {"pdf", 0, "OUT", "write the printed page as a PDF file OUT instead"},
    kHelp};
constexpr Option kReadOptions[] = {kPort, kQuiet, kHelp};
constexpr Option kProgramOptions[] = {kPort,
                                      {"verify", 0, "", "read the radio back and compare it block by block"},
                                      {"write-serial", 0, "",
                                       "program a radio whose serial number is not IN's, giving it IN's serial "
                                       "number"},
                                      kQuiet,
                                      kHelp};
constexpr Option kExportOptions[] = {
    {"encoding", 0, "ENCODING",
     "utf-8 (the default): the table's text, code page 437, in UTF-8; cp437: the bytes as the table holds them"},
    {"iso-dates", 0, "", "dates as YYYY-MM-DD, not as the table shows them (MM-DD-YYYY)"},
    kHelp};
constexpr Option kCloneOptions[] = {
    {"port", 'p', "DEV", "the serial device of a radio; once for each radio", true},
    {"log", 0, "FILE", "append a CSV row for each radio: time, port, serial, model, result, blocks, seconds"},
    {"archive", 0, "DIR", "SAVE each radio programmed and verified into the archive in folder DIR, as SAVE does"},
    {"customer", 0, "TEXT", "the customer name or ID of the archive records, at most 15 characters"},
    kHelp};

constexpr Command kCommands[] = {
    {"decode", "FILE", 1, 1, "print the radio data of a codeplug image as JSON", kNoOptions, decode,
     "Each member of the JSON, its unit and the values it may hold: codeplug-json.md, installed in "
     "share/doc/orvk20 of the prefix (/usr/share/doc/orvk20 from the Debian package) and in docs/ of the source."},
    {"repack", "FILE OUT", 2, 2, "unpack and pack FILE into OUT, as SAVE writes it", kNoOptions, repack},
    {"encode", "JSON OUT", 2, 2,
     "write the values of JSON into the image FILE of --base, giving OUT; keys left out keep FILE's values; a "
     "changed value outside its field's limits, or one the image would give back as another, is refused",
     kEncodeOptions, encode,
     "JSON holds the form decode prints, or any part of it: codeplug-json.md, as decode --help says."},
    {"diff", "A B", 2, 2, "list the fields whose values differ between two images", kNoOptions, diff, {}, kUsage},
    {"report", "FILE", 1, 1, "print the configuration summary of FILE as text", kReportOptions, report},
    {"read", "OUT", 1, 1, "read the codeplug of the radio on serial device DEV into OUT", kReadOptions, read,
     "Exit status 3: every block was read and OUT written, but the radio did not answer the reset that ends the "
     "read and stays stopped; switch it off and on before use."},
    {"program", "IN", 1, 1,
     "program IN into the radio on DEV if its model and options match and its serial number is IN's (or was "
     "never programmed)",
     kProgramOptions, program},
    {"clone", "TEMPLATE", 1, 1,
     "program the settings of the image TEMPLATE into the radio on each DEV at once, each radio keeping its own "
     "serial number and its own bytes: each is read (and kept in HISTORY), checked against TEMPLATE's model and "
     "options, programmed, read back and compared",
     kCloneOptions, clone,
     "On a terminal each port has a line of its own showing its progress; otherwise a line tells each radio's "
     "result when it is done. A radio that fails never stops the others. The exit status is 0 only when every "
     "radio was programmed and verified (and, with --archive, saved); otherwise 1, and standard error lists the "
     "radios that were not, saying which are left partly programmed. --archive makes the table ORVK20M.DBF in DIR "
     "where there is none and keeps the version before of each data file as its B file."},
    {"archive list", "DIR", 1, 1,
     "list the archive table of folder DIR; its text in UTF-8 when the locale's character set is UTF-8", kNoOptions,
     archive_list},
    {"archive find", "DIR SERIAL", 2, 2, "show the record of a serial number in the archive of DIR", kNoOptions,
     archive_find},
    {"archive export", "DIR", 1, 1, "write the archive table of DIR as CSV with a header line, in UTF-8",
     kExportOptions, archive_export},
};

constexpr Option kMainOptions[] = {kHelp, kVersion};

constexpr std::pair<std::string_view, std::string_view> kStatuses[] = {
    {"  0", "success"},
    {"  1",
     "refused file or failed transfer, with the reason on standard error (program says when the radio is "
     "left partly programmed); diff: the images differ"},
    {"  2", "usage error; diff: trouble"},
    {"  3",
     "read or program moved every block but the radio did not restart (switch it off and on); read still "
     "writes OUT"},
    {"  4", "program refused a radio whose serial number is not the image's; nothing was written"},
    {"  128+N",
     "stopped by signal N (SIGINT, SIGTERM, SIGHUP): the port is put back as it was found, a stopped "
     "radio is reset and no output is left"},
};

// "read --port=DEV [OPTION]... OUT"
std::string synopsis(const Command& c) {
  std::string s(c.name);
  bool optional = false;
  for (const Option& o : c.options) {
    if (o.required)
      s += " --" + std::string(o.name) + "=" + std::string(o.value);
    else if (o.name != kHelp.name)
      optional = true;
  }
  if (optional) s += " [OPTION]...";
  return s + " " + std::string(c.operands);
}

void print_usage(std::ostream& out) {
  out << "Usage: orvk20-codeplug COMMAND [OPTION]... OPERAND...\n"
         "       orvk20-codeplug COMMAND --help\n"
         "       orvk20-codeplug --help | --version\n"
      << tools::wrapped(
             "The codeplug of an Orvane K20+ radio on the command line. Options and operands may come in any "
             "order; -- ends the options. A FILE, IN, JSON, A or B of - is standard input (once), an OUT of - "
             "standard output. An OUT is replaced whole or not at all, and must be a regular file or a new name: a "
             "device, FIFO or folder there is refused. read and program show their progress on standard error when "
             "it is a terminal.",
             0)
      << "\nCommands:\n";
  for (const Command& c : kCommands) out << "  " << synopsis(c) << '\n' << tools::wrapped(c.summary, 6);
  out << '\n'
      << tools::wrapped(
             "read, program and clone keep a copy of each image read or programmed in HISTORY in the current "
             "directory, as the service program does.",
             0)
      << "\nExit status:\n";
  for (const auto& [status, meaning] : kStatuses) out << tools::described(status, meaning, 10);
}

void print_command_help(const Command& c, std::ostream& out) {
  out << "Usage: orvk20-codeplug " << synopsis(c) << '\n'
      << tools::wrapped(c.summary, 0) << "\nOptions:\n"
      << tools::options_help(c.options);
  if (!c.details.empty()) out << '\n' << tools::wrapped(c.details, 0);
}

const Command* find_command(int argc, char* const* argv, int& words) {
  for (const Command& c : kCommands) {
    const auto space = c.name.find(' ');
    if (space == std::string_view::npos) {
      words = 1;
      if (argc > 0 && argv[0] == c.name) return &c;
    } else {
      words = 2;
      if (argc > 1 && argv[0] == c.name.substr(0, space) && argv[1] == c.name.substr(space + 1)) return &c;
    }
  }
  return nullptr;
}

// `argv[0]` is the command's last word.
int run_command(const Command& c, int argc, char* const* argv, RadioLines& lines) {
  try {
    const CommandLine line = tools::parse_command_line(argc, argv, c.options);
    if (line.has(kHelp.name)) {
      print_command_help(c, std::cout);
      return 0;
    }
    tools::require(line, c.options);
    if (line.operands.size() < c.min_operands || line.operands.size() > c.max_operands)
      throw UsageError(line.operands.size() < c.min_operands ? "an operand is missing" : "too many operands");
    const int status = std::holds_alternative<int (*)(const CommandLine&)>(c.run)
                           ? std::get<int (*)(const CommandLine&)>(c.run)(line)
                           : std::get<int (*)(const CommandLine&, RadioLines&)>(c.run)(line, lines);
    // A full disk behind standard output is no success.
    if (!(std::cout << std::flush)) throw Refused("standard output: could not be written");
    return status;
  } catch (const UsageError& e) {
    std::cerr << "orvk20-codeplug " << c.name << ": " << e.what() << "\nUsage: orvk20-codeplug " << synopsis(c)
              << "\nTry 'orvk20-codeplug " << c.name << " --help' for more.\n";
    return kUsage;
  } catch (const SerialMismatch& e) {
    std::cerr << "orvk20-codeplug: " << e.what() << '\n';
    return kSerialMismatch;
  } catch (const Refused& e) {
    std::cerr << "orvk20-codeplug: " << e.what() << '\n';
    return c.refused_status;
  } catch (const Interrupted& e) {
    std::cerr << "orvk20-codeplug: interrupted by signal " << e.signal << "; " << e.what << '\n';
    return kInterrupted + e.signal;
  } catch (const std::exception& e) {
    // A fault of the tool itself, such as memory running out, still ends with a reason.
    std::cerr << "orvk20-codeplug: " << e.what() << '\n';
    return c.refused_status;
  }
}

}  // namespace

int run_tool(int argc, char** argv, RadioLines& lines) {
  CommandLine main_line;
  try {
    main_line = tools::parse_command_line(argc, argv, kMainOptions, true);
  } catch (const UsageError& e) {
    std::cerr << "orvk20-codeplug: " << e.what() << "\nTry 'orvk20-codeplug --help' for more.\n";
    return kUsage;
  }
  if (main_line.has(kHelp.name)) {
    print_usage(std::cout);
    return 0;
  }
  if (main_line.has(kVersion.name)) {
    std::cout << version::version_line("orvk20-codeplug") << '\n';
    return 0;
  }
  const int first = argc - static_cast<int>(main_line.operands.size());
  int words = 0;
  if (const Command* c = find_command(argc - first, argv + first, words))
    return run_command(*c, argc - first - words + 1, argv + first + words - 1, lines);
  if (first == argc) {
    print_usage(std::cerr);
    return kUsage;
  }
  const bool archive = std::string_view(argv[first]) == "archive" && first + 1 < argc;
  std::cerr << "orvk20-codeplug: unknown command '" << argv[first] << (archive ? " " : "")
            << (archive ? argv[first + 1] : "") << "'\nTry 'orvk20-codeplug --help' for more.\n";
  return kUsage;
}

}  // namespace orvk20::codeplug_tool
