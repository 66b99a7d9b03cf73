// orvk20-radiosim: a radio and its interface box on a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/linux_serial_termios2.h"
#include "platform/regular_file.h"
#include "platform/unique_fd.h"
#include "tools/command_line/command_line.h"
#include "tools/radiosim/radio_core.h"
#include "version/version.h"

namespace {
constexpr std::size_t kSerialOffset = 0x0EA;
constexpr std::size_t kSerialLength = 10;

using namespace orvk20;
using Clock = std::chrono::steady_clock;

constexpr tools::Option kHelp{"help", 'h', "", "show this help and exit"};
constexpr tools::Option kVersion{"version", 'V', "", "show the version and exit"};
// An empty third field marks a flag. apply() recognises settings by these same names and passes
// over one it doesn't know without a message, so a new entry needs a branch there as well.
constexpr tools::Option kGeneral[] = {
    {"log", 0, "FILE",
     "the frame log of all the radios, - for standard output after the paths (default: standard error)"},
    {"radio", 0, "", "starts the options of another radio"},
    kHelp,
    kVersion,
};
constexpr tools::Option kSetup[] = {
    {"count", 0, "N", "N radios like this one (default 1)"},
    {"link", 0, "PATH", "also make PATH a symbolic link to it"},
    {"image", 0, "FILE", "the radio's 512 bytes of memory, - for standard input (default: a built-in blank radio)"},
    {"persist", 0, "", "write the memory back to FILE after each programming"},
    {"wire-timing", 0, "", "pace every character at the line's speed"},
    {"unplugged", 0, "", "the device is gone as soon as its path is printed"},
    {"serial", 0, "NUMBER",
     "the radio's ten-character serial number, written into its memory; with --count the "
     "radios after it count on from it (then ten digits)"},
};
constexpr tools::Option kFaults[] = {
    {"nak", 0, "N[@K]", "negative acknowledge"},
    {"bad-checksum", 0, "N[@K]", "reply checksum wrong"},
    {"garble-echo", 0, "N[@K]", "start character echoed changed"},
    {"lose-reply", 0, "N[@K]", "no reply"},
    {"break-reply", 0, "N[@K]", "reply breaks off half-way"},
    {"stale-reply", 0, "N[@K]", "the reply to the request before, again"},
    {"silent-after", 0, "N", "stop answering after N block reads or writes"},
    {"busy-line", 0, "", "someone else talks on the bus without pause"},
    {"no-echo", 0, "", "no interface box: nothing comes back"},
};

std::string usage() {
  constexpr std::size_t kColumn = 28;
  return "Usage: orvk20-radiosim [OPTION]... [--radio [OPTION]...]...\n"
         "Simulated radios, each with its interface box on a pseudo-terminal of its own;\n"
         "prints the path of each, one a line, in the order given.\n" +
         tools::options_help(kGeneral, kColumn) + "Options of one radio:\n" + tools::options_help(kSetup, kColumn) +
         "Faults of one radio, each for N requests counted from the K-th (default 1):\n" +
         tools::options_help(kFaults, kColumn);
}

struct RadioOptions {
  std::string link, image, serial;
  bool persist = false, wire_timing = false, unplugged = false;
  unsigned count = 1;
  radiosim::Faults faults;
};

struct Options {
  std::string log;
  // One entry from the start, so that apply() can use back() before any --radio is seen.
  std::vector<RadioOptions> radios{1};
};

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "orvk20-radiosim: " << message << "\nTry 'orvk20-radiosim --help' for more.\n";
  std::exit(2);
}

// Exits with a usage error unless the whole text is a number from 0 to 1,000,000. The leading
// minus is refused by hand because strtoul accepts it: with a 64-bit unsigned long,
// "-18446744073709551615" would come back as 1.
unsigned parse_count(const std::string& text, const std::string& option) {
  char* end = nullptr;
  errno = 0;
  const unsigned long v = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || *end || errno || v > 1'000'000 || text[0] == '-') usage_error(option + ": not a count: " + text);
  return static_cast<unsigned>(v);
}

// Turns N@K into a count and a first request: "2@5" hits requests 5 and 6, and plain "3" keeps the
// default start of 1 and hits 1 to 3. A count of 0 hits none.
radiosim::FaultWindow parse_window(const std::string& text, const std::string& option) {
  const auto at = text.find('@');
  radiosim::FaultWindow w;
  w.count = parse_count(text.substr(0, at), option);
  if (at != std::string::npos) w.from = parse_count(text.substr(at + 1), option);
  if (w.from == 0) usage_error(option + ": requests are counted from 1");
  return w;
}

// Holds the rules that span several options, so it can only run once a radio's options are
// complete: when the next --radio begins, and after the last option for the final radio.
void check(const RadioOptions& r) {
  if (r.persist && (r.image.empty() || r.image == "-")) usage_error("--persist needs --image FILE, a file");
  if (r.count > 1 && r.image == "-") usage_error("--image -: standard input is for one radio, not --count");
  if (r.count == 0) usage_error("--count: at least one radio");
  if (r.count > 1 && (r.persist || !r.link.empty())) usage_error("--persist and --link are for one radio, not --count");
  if (r.serial.empty()) return;
  if (r.serial.size() != kSerialLength || !std::all_of(r.serial.begin(), r.serial.end(), [](unsigned char c) {
        return std::isdigit(c) || std::isupper(c);
      }))
    usage_error("--serial: not ten digits or capital letters: " + r.serial);
  // The last radio's number must still fit ten digits: 9999999998 with --count 2 ends at
  // 9999999999 and passes, while --count 3 is refused. Letters are ruled out first, as stoull
  // would throw or stop at them.
  if (r.count > 1 && (!std::all_of(r.serial.begin(), r.serial.end(), [](unsigned char c) { return std::isdigit(c); }) ||
                      std::stoull(r.serial) + r.count - 1 > 9'999'999'999ull))
    usage_error("--serial with --count: ten digits that can count on " + std::to_string(r.count - 1) + " times");
}

// The serial number of the k-th radio (from 0) of a --count, or the radio's own when none is given.
void give_serial(radiosim::Memory& memory, const RadioOptions& r, unsigned k) {
  if (r.serial.empty()) return;
  std::string serial = r.serial;
  // Radio 0 keeps its text as given, letters included. For the others the number loses its leading
  // zeros on conversion and is padded again: 0000000041 with k = 2 becomes 43, then 0000000043.
  if (k > 0) {
    serial = std::to_string(std::stoull(r.serial) + k);
    serial.insert(0, kSerialLength - serial.size(), '0');
  }
  // The radio's own sum leaves the serial number out, so the memory stays valid.
  std::copy(serial.begin(), serial.end(), memory.begin() + kSerialOffset);
}

// One option of the command line, as given; the options of a radio go to the last one begun.
void apply(Options& options, std::string_view name, const std::string& value) {
  const std::string option = "--" + std::string(name);
  RadioOptions& o = options.radios.back();
  if (name == "radio") {
    check(o);
    // Adding an element can move the vector's contents, so `o` must not be used after this.
    options.radios.emplace_back();
  } else if (name == "log")
    options.log = value;
  else if (name == "count")
    o.count = parse_count(value, option);
  else if (name == "unplugged")
    o.unplugged = true;
  else if (name == "link")
    o.link = value;
  else if (name == "serial")
    o.serial = value;
  else if (name == "image")
    o.image = value;
  else if (name == "persist")
    o.persist = true;
  else if (name == "wire-timing")
    o.wire_timing = true;
  else if (name == "nak")
    o.faults.nak = parse_window(value, option);
  else if (name == "bad-checksum")
    o.faults.bad_checksum = parse_window(value, option);
  else if (name == "garble-echo")
    o.faults.garbled_echo = parse_window(value, option);
  else if (name == "lose-reply")
    o.faults.lost_reply = parse_window(value, option);
  else if (name == "break-reply")
    o.faults.broken_reply = parse_window(value, option);
  else if (name == "stale-reply")
    o.faults.stale_reply = parse_window(value, option);
  else if (name == "silent-after")
    o.faults.silent_after_blocks = parse_count(value, option);
  else if (name == "busy-line")
    o.faults.busy_line = true;
  else if (name == "no-echo")
    o.faults.no_echo = true;
}

Options parse(int argc, char** argv) {
  std::vector<tools::Option> all(std::begin(kGeneral), std::end(kGeneral));
  all.insert(all.end(), std::begin(kSetup), std::end(kSetup));
  all.insert(all.end(), std::begin(kFaults), std::end(kFaults));
  tools::CommandLine line;
  try {
    line = tools::parse_command_line(argc, argv, all);
  } catch (const tools::UsageError& e) {
    usage_error(e.what());
  }
  // Handled before the operand and radio checks, so --help works beside settings that check()
  // would refuse. An option the parser rejects has already ended the program.
  if (line.has(kHelp.name)) {
    std::cout << usage();
    std::exit(0);
  }
  if (line.has(kVersion.name)) {
    std::cout << version::version_line("orvk20-radiosim") << '\n';
    std::exit(0);
  }
  if (!line.operands.empty()) usage_error("no operands are taken: " + line.operands[0]);
  Options o;
  for (const auto& [name, value] : line.given) apply(o, name, value);
  check(o.radios.back());
  return o;
}

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "orvk20-radiosim: " << message << "\n";
  std::exit(1);
}

// From standard input for "-".
radiosim::Memory load_image(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  // One byte more than an image tells a longer file from an image.
  if (path == "-") {
    bytes.resize(radiosim::kMemorySize + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stdin));
  } else if (auto read = platform::read_regular_file(path, radiosim::kMemorySize + 1)) {
    bytes = std::move(*read);
  } else {
    fail(read.reason());
  }
  if (bytes.size() != radiosim::kMemorySize)
    fail(path + ": not a 512-byte codeplug image (" + std::to_string(bytes.size()) + " bytes)");
  radiosim::Memory m;
  std::copy(bytes.begin(), bytes.end(), m.begin());
  return m;
}

// Never half an image, even after a crash or a power cut.
void save_image(const std::string& path, const radiosim::Memory& m, std::FILE* log) {
  if (const platform::Outcome written = platform::replace_file(path, m); !written) {
    std::fprintf(log, "could not write %s: %s\n", path.c_str(), written.reason().c_str());
    return;
  }
  std::fprintf(log, "memory written to %s\n", path.c_str());
}

std::FILE* log_file = stderr;

void log_line(std::string_view text) {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::fprintf(log_file, "%s.%03ld %.*s\n", stamp, ts.tv_nsec / 1'000'000, static_cast<int>(text.size()), text.data());
  std::fflush(log_file);
}

// Ten bits a character take about 10.5 ms at 952 bit/s and 1.3 ms at 7680. A speed of 0 counts as
// 1, which avoids dividing by zero and gives ten seconds.
Clock::duration char_time(std::uint32_t baud) {
  // 7E1: start, seven data bits, parity, stop.
  return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(10)) / std::max<std::uint32_t>(baud, 1);
}

struct Pty {
  platform::UniqueFd master;
  platform::UniqueFd slave;  // held open so that the master never sees a hang-up between programs
  std::string path;
};

// The master ends up non-blocking, so a program that stops reading its side can't hold up the
// loop, which serves all the radios.
Pty open_pty() {
  Pty p;
  p.master = platform::UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!p.master || ::grantpt(p.master.get()) != 0 || ::unlockpt(p.master.get()) != 0)
    fail(std::string("pseudo-terminal: ") + std::strerror(errno));
  p.path = ::ptsname(p.master.get());
  p.slave = platform::UniqueFd(::open(p.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!p.slave) fail(p.path + ": " + std::strerror(errno));
  // Raw from the start: a cooked pty would echo on its own.
  if (const int e = platform::tty::set_raw_line(p.slave.get(), {radiosim::kSlowBaud, 7, platform::Parity::even, 1}))
    fail(p.path + ": " + std::strerror(e));
  ::fcntl(p.master.get(), F_SETFL, ::fcntl(p.master.get(), F_GETFL) | O_NONBLOCK);
  return p;
}

void make_link(const std::string& link, const std::string& target) {
  struct stat st {};
  // lstat looks at the link itself, so one left pointing at a vanished device is found and
  // replaced, whereas a real file or directory is refused.
  if (::lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) fail(link + ": exists and is not a symbolic link");
    ::unlink(link.c_str());
  }
  if (::symlink(target.c_str(), link.c_str()) != 0) fail(link + ": " + std::strerror(errno));
}

// Blocks the three stop signals and gives a descriptor that becomes readable when one is pending.
// The main loop can then wait for it beside the radios and leave normally, removing the links on
// the way out.
int stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  const int fd = ::signalfd(-1, &set, SFD_CLOEXEC);
  if (fd < 0) fail(std::string("signalfd: ") + std::strerror(errno));
  return fd;
}

radiosim::Memory memory_of(const RadioOptions& o, unsigned k) {
  radiosim::Memory memory = o.image.empty() ? radiosim::builtin_image() : load_image(o.image);
  give_serial(memory, o, k);
  return memory;
}

// One radio on its pseudo-terminal, with what it has still to send.
class SimRadio {
 public:
  SimRadio(const RadioOptions& o, unsigned k, const radiosim::RadioCore::Log& log)
      : o_(o), log_(log), radio_(memory_of(o, k), o.faults, log) {}

  // Opens the pseudo-terminal and gives its path.
  std::string plug_in() {
    pty_ = open_pty();
    if (!o_.link.empty()) make_link(o_.link, pty_.path);
    return pty_.path;
  }
  // An unplugged radio's device goes before its path is told.
  void unplug_if_asked() {
    if (!o_.unplugged) return;
    pty_.master.close();
    pty_.slave.close();
    log_("unplugged");
  }
  void remove_link() const {
    if (!o_.link.empty()) ::unlink(o_.link.c_str());
  }
  bool plugged() const { return static_cast<bool>(pty_.master); }
  int fd() const { return pty_.master.get(); }

  // Sends what is due and gives the time of the next thing to send.
  Clock::time_point send_due(Clock::time_point now) {
    // Catches up on noise, one character for each character time that has come due, until
    // next_noise_ lies beyond now. At 952 bit/s, calls at 0 and 30 ms queue one character and then
    // two, for 10.5 and 21 ms.
    if (o_.faults.busy_line) {
      const auto gap = char_time(line_speed());
      if (!next_noise_) next_noise_ = now;
      for (; *next_noise_ <= now; *next_noise_ += gap) queue('U', *next_noise_, {});
    }
    // Due times never decrease along the queue, so the first one still ahead ends the sending.
    while (!out_.empty() && out_.front().at <= now) {
      const auto ch = out_.front().ch;
      // When the pty's buffer is full the character stays at the front for the next call, which
      // keeps the order.
      if (::write(pty_.master.get(), &ch, 1) != 1 && errno == EAGAIN) break;
      out_.pop_front();
    }
    auto wake = Clock::time_point::max();
    if (!out_.empty()) wake = out_.front().at;
    if (next_noise_) wake = std::min(wake, *next_noise_);
    return wake;
  }

  // Feeds the radio core one character at a time and queues its echo before its reply, the order
  // in which they must leave. All characters of one read count as heard at the same moment and
  // speed. A failed read gives n = -1, and the loop does nothing.
  void hear() {
    std::uint8_t buf[256];
    const auto n = ::read(pty_.master.get(), buf, sizeof buf);
    const auto heard = Clock::now();
    const std::uint32_t baud = line_speed();
    // Without --wire-timing, characters are due as soon as the line is free. With it, at 7680
    // bit/s, an echo on a free line is due 1.3 ms after hearing and the first reply character at
    // 2.6 ms.
    const auto pace = o_.wire_timing ? char_time(baud) : Clock::duration{};
    for (ssize_t i = 0; i < n; ++i) {
      const auto response = radio_.receive(buf[i], baud);
      if (response.echo) queue(*response.echo, heard, pace);
      for (const char c : response.reply) queue(static_cast<std::uint8_t>(c), heard, pace);
      // take_programmed() reports a finished programming once, so the image is written once for it
      // and not again with each later character.
      if (o_.persist && radio_.take_programmed()) save_image(o_.image, radio_.memory(), log_file);
    }
  }

 private:
  struct Out {
    Clock::time_point at;
    std::uint8_t ch;
  };
  // The speed the program has set on its side of the line.
  std::uint32_t line_speed() {
    // The master can be asked because both ends of a pty share one set of line settings. 0 stands
    // for a speed that can't be read. Only a change is logged, as this runs for every read and, on
    // a busy line, every pass of the loop.
    const std::uint32_t baud = platform::tty::speed(pty_.master.get()).value_or(0);
    if (baud != last_baud_) log_line("line set to " + std::to_string(baud) + " bit/s");
    return last_baud_ = baud;
  }
  void queue(std::uint8_t ch, Clock::time_point not_before, Clock::duration pace) {
    // line_free_ is when the last queued character will have gone. A new one starts then or at
    // not_before, whichever is later, and is due one pace after that, so characters queued
    // together go out spaced.
    line_free_ = std::max(not_before, line_free_) + pace;
    out_.push_back({line_free_, ch});
  }
  void log_line(const std::string& text) const { log_(text); }

  // A reference, not a copy: the options have to outlive the radio, and main() keeps them alive
  // for the whole of run().
  const RadioOptions& o_;
  radiosim::RadioCore::Log log_;
  radiosim::RadioCore radio_;
  Pty pty_;
  std::deque<Out> out_;
  Clock::time_point line_free_ = Clock::now();
  std::optional<Clock::time_point> next_noise_;
  std::uint32_t last_baud_ = 0;
};

int run(const Options& o) {
  if (o.log == "-") {
    log_file = stdout;
  } else if (!o.log.empty()) {
    platform::Result<platform::UniqueFd> log = platform::open_append_target(o.log);
    if (!log) fail(log.reason());
    if (!(log_file = ::fdopen(log->get(), "a"))) fail(platform::regular_file_error(o.log, errno));
    // The stream now owns the descriptor; without the release, the UniqueFd would close it under
    // the log at the end of this block.
    log->release();
  }
  std::vector<std::unique_ptr<SimRadio>> radios;
  for (const RadioOptions& r : o.radios) {
    for (unsigned k = 0; k < r.count; ++k) {
      // With several radios, each line of the log says whose it is.
      const std::string prefix = "radio " + std::to_string(radios.size() + 1) + ": ";
      // Numbers run on through the groups: --count 2 --radio gives radios 1, 2 and 3. The callback
      // takes its own copy of the prefix, which it outlives.
      radiosim::RadioCore::Log log = log_line;
      if (o.radios.size() > 1 || r.count > 1)
        log = [prefix](std::string_view text) { log_line(prefix + std::string(text)); };
      radios.push_back(std::make_unique<SimRadio>(r, k, log));
    }
  }
  // Done before links are made and paths printed, so a stop signal sent as soon as a path is read
  // waits for the loop instead of killing the process.
  const int signals = stop_signals();
  // Every radio has its own device before an unplugged one's goes, so no two
  // share a number; the paths are told once the unplugged ones are gone, so
  // whoever reads a path never finds that device still there.
  std::vector<std::string> paths;
  for (const auto& r : radios) paths.push_back(r->plug_in());
  for (const auto& r : radios) r->unplug_if_asked();
  for (const std::string& path : paths) std::cout << path << '\n';
  // A reader may be waiting on a pipe for these lines, and the loop below runs until a signal, so
  // they can't stay in the buffer.
  std::cout << std::flush;

  std::vector<pollfd> fds;
  for (;;) {
    const auto now = Clock::now();
    auto wake = Clock::time_point::max();
    // Rebuilt on each pass as the plugged radios in order, then the signal descriptor, which is
    // why back() is the signal's entry below.
    fds.clear();
    for (const auto& r : radios) {
      if (!r->plugged()) continue;
      wake = std::min(wake, r->send_due(now));
      fds.push_back({r->fd(), POLLIN, 0});
    }
    fds.push_back({signals, POLLIN, 0});
    timespec ts{};
    // With nothing to send, ppoll gets no timeout and sleeps until input or a signal. Otherwise
    // the wait is split into seconds and the rest: 2.5 s becomes 2 and 500,000,000 ns. A time
    // already past is clamped to 0, so ppoll returns at once.
    if (wake != Clock::time_point::max()) {
      const auto ns = std::max<long long>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(wake - now).count());
      ts = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    }
    ::ppoll(fds.data(), fds.size(), wake == Clock::time_point::max() ? nullptr : &ts, nullptr);
    if (fds.back().revents & POLLIN) break;
    // `at` moves only for plugged radios, in step with how fds was filled; advancing it for an
    // unplugged one would pair radios with each other's results.
    std::size_t at = 0;
    for (const auto& r : radios) {
      if (!r->plugged()) continue;
      if (fds[at++].revents & POLLIN) r->hear();
    }
  }

  log_line("stopped");
  for (const auto& r : radios) r->remove_link();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return run(parse(argc, argv));
}
