#include "platform/linux_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

#include "platform/linux_serial_marks.h"
#include "platform/linux_serial_termios2.h"
#include "platform/regular_file.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

namespace {

PortProblem os_error(const std::string& path, int error) {
  return {std::strerror(error), path};
}

const char* parity_letter(Parity p) {
  switch (p) {
    case Parity::none:
      return "N";
    case Parity::odd:
      return "O";
    case Parity::even:
      return "E";
    case Parity::mark:
      return "M";
    case Parity::space:
      return "S";
  }
  return "?";
}

// One line per event, with the wall-clock time to the microsecond, each
// written whole with one write(2): nothing of it waits in a buffer when a
// signal ends the run, and the signal path can trace too.
class Trace {
 public:
  Outcome open(const std::string& path) {
    Result<UniqueFd> file = open_regular_file(path, O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY);
    if (!file) return file.outcome();
    fd_ = std::move(*file);
    return {};
  }
  bool on() const { return static_cast<bool>(fd_); }

  void write(int com, std::string_view text) {
    if (!on()) return;
    // Local time as the zone stands now; the signal path uses the last offset.
    const std::time_t now = std::time(nullptr);
    tm local{};
    // localtime_r is not async-signal-safe, so it is called here and not in write_safely(). If it
    // fails, the previous offset stays.
    if (::localtime_r(&now, &local)) utc_offset_ = local.tm_gmtoff;
    write_safely(com, text);
  }

  // Async-signal-safe.
  void write_safely(int com, std::string_view text) const {
    if (!on()) return;
    using namespace std::chrono;
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const long long local = static_cast<long long>(ts.tv_sec) + utc_offset_;
    const auto day = floor<days>(sys_seconds(seconds(local)));
    const year_month_day date{day};
    const long long in_day = local - day.time_since_epoch().count() * 86400;
    char line[512];
    char* p = line;
    const auto number = [&p](long long value, int width) {
      for (int i = width - 1; i >= 0; --i, value /= 10) p[i] = static_cast<char>('0' + value % 10);
      p += width;
    };
    const auto put = [&p, &line](std::string_view s) {
      const auto room = static_cast<std::size_t>(line + sizeof line - 1 - p);
      const std::size_t n = std::min(s.size(), room);
      std::memcpy(p, s.data(), n);
      p += n;
    };
    number(static_cast<int>(date.year()), 4);
    put("-");
    number(static_cast<unsigned>(date.month()), 2);
    put("-");
    number(static_cast<unsigned>(date.day()), 2);
    put(" ");
    number(in_day / 3600, 2);
    put(":");
    number(in_day / 60 % 60, 2);
    put(":");
    number(in_day % 60, 2);
    put(".");
    number(ts.tv_nsec / 1000, 6);
    put(" COM");
    number(com, 1);
    put(" ");
    put(text);
    *p++ = '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd_.get(), line, static_cast<std::size_t>(p - line));
  }

 private:
  UniqueFd fd_;
  // Seconds east of UTC. It is 0 until write() first runs, so a trace from the signal path before
  // that is in UTC.
  long utc_offset_ = 0;
};

// For example, direction "RX", character 0x41 and status 0x0C give "RX 41 parity framing".
std::string char_text(const char* direction, std::uint8_t ch, std::uint8_t status = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %02X%s%s%s", direction, ch, status & kLineParity ? " parity" : "",
                status & kLineFraming ? " framing" : "", status & kLineOverrun ? " overrun" : "");
  return buf;
}

class LinuxSerialPort final : public SerialPort {
 public:
  LinuxSerialPort(UniqueFd fd, std::string path, int com, Trace& trace)
      : fd_(std::move(fd)), path_(std::move(path)), com_(com), trace_(trace), counts_(tty::error_counts(fd_.get())) {}
  ~LinuxSerialPort() override { ::ioctl(fd_.get(), TIOCNXCL); }
  int fd() const { return fd_.get(); }

  void set_line(const LineFormat& f) override {
    input_.set_data_bits(f.data_bits);
    char buf[48];
    std::snprintf(buf, sizeof buf, "LINE %u %d%s%d", f.baud, f.data_bits, parity_letter(f.parity), f.stop_bits);
    trace_.write(com_, buf);
    if (const int e = tty::set_raw_line(fd_.get(), f)) fail(e);
  }

  void send(std::uint8_t ch) override {
    if (trace_.on()) trace_.write(com_, char_text("TX", ch));
    if (!fault_.empty()) return;
    const auto n = ::write(fd_.get(), &ch, 1);
    if (n < 0 && errno != EAGAIN && errno != EINTR) fail(errno);
  }

  std::optional<ReceivedChar> receive() override {
    // The descriptor is read only once the decoded characters are used up, which keeps them in
    // order.
    if (input_.empty()) read_available();
    const auto rc = input_.take();
    if (rc && trace_.on()) trace_.write(com_, char_text("RX", rc->ch, rc->line_status));
    return rc;
  }

  bool wait_readable(Clock::Duration timeout) override {
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + timeout;
    while (input_.empty()) {
      const auto left = deadline - steady_clock::now();
      if (left <= Clock::Duration::zero()) return false;
      if (!fault_.empty()) {
        // A dead port is a silent line, not a busy loop.
        std::this_thread::sleep_for(left);
        return false;
      }
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      const timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
      pollfd p{fd_.get(), POLLIN, 0};
      const int r = ::ppoll(&p, 1, &ts, nullptr);
      if (r < 0 && errno != EINTR) fail(errno);
      if (r > 0) {
        if (p.revents & POLLIN) read_available();
        if (input_.empty() && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) fail(EIO);
      }
    }
    return true;
  }

  PortProblem fault() const override { return fault_; }

 private:
  void fail(int error) {
    if (!fault_.empty()) return;
    fault_ = os_error(path_, error);
    trace_.write(com_, "FAULT " + fault_.text());
  }

  void read_available() {
    std::array<std::uint8_t, 256> buf;
    for (;;) {
      const auto n = ::read(fd_.get(), buf.data(), buf.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) fail(errno);
      if (n <= 0) return;
      count_errors();
      input_.feed(std::span(buf.data(), static_cast<std::size_t>(n)));
      if (static_cast<std::size_t>(n) < buf.size()) return;
    }
  }

  void count_errors() {
    if (!counts_) return;
    const auto now = tty::error_counts(fd_.get());
    if (!now) return;
    input_.count_errors(now->parity - counts_->parity, now->framing - counts_->framing,
                        now->overrun > counts_->overrun);
    counts_ = now;
  }

  UniqueFd fd_;
  std::string path_;
  int com_;
  Trace& trace_;
  std::optional<tty::ErrorCounts> counts_;
  MarkedInput input_;
  PortProblem fault_;
};

class LinuxSerialPorts final : public SerialPorts {
 public:
  explicit LinuxSerialPorts(const SerialConfig& config) : paths_{config.com1, config.com2} {}
  // Declared ahead of ports_, so it is destroyed after the ports that refer to it.
  Trace trace;

  SerialPort* open(int com, PortProblem& problem) override {
    auto& port = ports_.at(com - 1);
    if (port) return port.get();
    const auto& path = paths_[com - 1];
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    tty::Saved probe{};
    int e = fd ? 0 : errno;
    // Some drivers and pseudo-terminals know no exclusive mode: the port works without it.
    if (!e && ::ioctl(fd.get(), TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL) e = errno;
    if (!e) e = tty::save(fd.get(), probe);  // is it a tty at all?
    if (e) {
      problem = os_error(path, e);
      trace.write(com, "OPEN " + problem.text());
      return nullptr;
    }
    trace.write(com, "OPEN " + path);
    port = std::make_unique<LinuxSerialPort>(std::move(fd), path, com, trace);
    return port.get();
  }

  // Destroys the port, so pointers from open() are dead afterwards. Closing a port that is not
  // open does nothing.
  void close(int com) override {
    if (ports_.at(com - 1)) trace.write(com, "CLOSE");
    ports_.at(com - 1).reset();
  }

  void save_state() override {
    for (int com = 1; com <= 2; ++com) {
      auto& saved = saved_[com - 1];
      // An older copy is dropped first; if the device cannot be read now, restore_state() leaves
      // it alone.
      saved.reset();
      with_fd(com, [&](int fd) {
        tty::Saved s{};
        if (tty::save(fd, s) == 0) saved = s;
      });
      trace.write(com, saved ? "SAVED" : "NOT SAVED");
    }
  }

  // Async-signal-safe, for the signal path too; drops the exclusive claim
  // on the open ports, which would otherwise outlive the run.
  void restore_state() override {
    for (int com = 1; com <= 2; ++com) {
      if (const auto& port = ports_[com - 1]) ::ioctl(port->fd(), TIOCNXCL);
      const auto& saved = saved_[com - 1];
      if (!saved) continue;
      // Stays -1 when with_fd() cannot open the device and never calls the lambda, which is then
      // traced as NOT RESTORED.
      int result = -1;
      with_fd(com, [&](int fd) { result = tty::restore(fd, *saved); });
      trace.write_safely(com, result == 0 ? "RESTORED" : "NOT RESTORED");
    }
  }

 private:
  // The open port's own descriptor, or the device opened just for this.
  template <typename F>
  void with_fd(int com, F&& use) {
    if (const auto& port = ports_[com - 1]) {
      use(port->fd());
      return;
    }
    const UniqueFd fd(::open(paths_[com - 1].c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd) use(fd.get());
  }

  std::array<std::string, 2> paths_;
  std::array<std::unique_ptr<LinuxSerialPort>, 2> ports_;
  std::array<std::optional<tty::Saved>, 2> saved_;
};

}  // namespace

SerialConfig serial_config_from_environment() {
  SerialConfig c;
  // A variable that is set but empty counts as unset and keeps the default.
  if (const char* v = std::getenv("ORVK20_COM1"); v && *v) c.com1 = v;
  if (const char* v = std::getenv("ORVK20_COM2"); v && *v) c.com2 = v;
  if (const char* v = std::getenv("ORVK20_TRACE"); v && *v) c.trace_file = v;
  return c;
}

LinuxSerial make_linux_serial_ports(const SerialConfig& config) {
  auto ports = std::make_unique<LinuxSerialPorts>(config);
  Outcome trace = config.trace_file.empty() ? Outcome() : ports->trace.open(config.trace_file);
  return {std::move(ports), std::move(trace)};
}

}  // namespace orvk20::platform
