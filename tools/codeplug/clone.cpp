// orvk20-codeplug clone: one template's settings into several radios at once,
// each radio on its own thread, each keeping its own identity.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "archive/store/radio_save.h"
#include "clone_radio.h"
#include "command.h"
#include "csv.h"
#include "image_file.h"
#include "platform/critical_error.h"
#include "platform/host_clock.h"
#include "platform/host_files.h"
#include "platform/regular_file.h"

namespace orvk20::codeplug_tool {

namespace {

// One less than an 80-column row: a line that wrapped would take two rows and upset the row count
// in Board::show().
constexpr std::size_t kLineWidth = 79;

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// "/dev/ttyUSB0: 2730004567 V33RZA7120_Z: verified, 32 blocks, 41.3 s"
std::string result_line(const CloneResult& r, bool with_reason) {
  std::string line = r.device;
  if (!r.serial.empty()) line += ": " + r.serial;
  if (!r.model.empty()) line += " " + r.model;
  line += ": " + std::string(outcome_words(r.outcome)) + ", " + std::to_string(r.blocks_written) + " blocks, " +
          seconds_text(r.seconds) + " s";
  // The board leaves the reason out to keep its one row; the summary at the end of clone() gives
  // it.
  if (with_reason && !r.reason.empty()) line += ": " + r.reason;
  return line;
}

// What the user sees while the radios are worked on: on a terminal one line per
// port, rewritten in place; otherwise one line per radio when it is done.
class Board {
 public:
  // Prints one row per port and leaves the cursor on the row below them, the resting place show()
  // counts from. The device list is held by reference and must outlive the board.
  Board(const std::vector<std::string>& devices, bool terminal) : devices_(devices), terminal_(terminal) {
    if (!terminal_) return;
    for (const std::string& d : devices_) std::cout << cut(d + ": waiting") << '\n';
    std::cout << std::flush;
  }
  void show(std::size_t port, const std::string& text) {
    if (!terminal_) return;
    // Held for the whole move, rewrite and return, since another thread's output in between would
    // land in the wrong row.
    const std::lock_guard<std::mutex> hold(mutex_);
    // With three ports, port 0 is three rows up and port 2 one row up. The cursor goes back down
    // by the same number, so the resting place holds for the next call.
    const std::size_t up = devices_.size() - port;
    std::cout << "\x1b[" << up << "A\r\x1b[2K" << cut(devices_[port] + ": " + text) << "\x1b[" << up << "B\r"
              << std::flush;
  }
  void done(const CloneResult& r, std::size_t port) {
    if (terminal_) {
      // show() adds the device name and ": " itself, so that start is cut off here: 14 characters
      // for /dev/ttyUSB0. The mutex must not be held yet, because show() locks it and it is not
      // recursive.
      show(port, result_line(r, false).substr(devices_[port].size() + 2));
      return;
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    std::cout << result_line(r, true) << std::endl;
  }

 private:
  static std::string cut(std::string text) { return text.size() > kLineWidth ? text.substr(0, kLineWidth) : text; }
  const std::vector<std::string>& devices_;
  const bool terminal_;
  std::mutex mutex_;
};

// One port's blocks on the board.
class BoardReport final : public PortReport {
 public:
  BoardReport(Board& board, std::size_t port) : board_(board), port_(port) {}
  void block(std::string_view verb, int block, int total) override {
    board_.show(port_, std::string(verb) + " block " + std::to_string(block) + " of " + std::to_string(total));
  }
  // Nothing to draw: the last block text stays until done() replaces it.
  void transfer_ended() override {}
  void remark(std::string_view) override {}

 private:
  Board& board_;
  std::size_t port_;
};

// --log FILE: a CSV row per radio, appended whole, a header line first in a new file.
class CloneLog {
 public:
  explicit CloneLog(const std::string& path) : path_(path) {
    platform::Result<platform::UniqueFd> file = platform::open_append_target(path);
    if (!file) throw Refused(file.reason());
    fd_ = std::move(*file);
    // An end position of 0 means an empty file, new or not; one that already has rows gets no
    // second header.
    if (::lseek(fd_.get(), 0, SEEK_END) == 0) append("time,port,serial,model,result,blocks,seconds\r\n");
  }
  CloneLog(const CloneLog&) = delete;
  CloneLog& operator=(const CloneLog&) = delete;

  // False when the row could not be written.
  bool add(const CloneResult& r) {
    // The time is taken before append() locks, so rows of radios that finish together need not be
    // in time order.
    const platform::DateTime t = clock_.now();
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return append(std::string(when) + ',' + csv_field(r.device) + ',' + csv_field(r.serial) + ',' + csv_field(r.model) +
                  ',' + csv_field(outcome_words(r.outcome)) + ',' + std::to_string(r.blocks_written) + ',' +
                  seconds_text(r.seconds) + "\r\n");
  }
  const std::string& path() const { return path_; }

 private:
  bool append(const std::string& row) {
    const std::lock_guard<std::mutex> hold(mutex_);
    // The row goes out in a single write, and a partly written row counts as a failure too.
    return ::write(fd_.get(), row.data(), row.size()) == static_cast<ssize_t>(row.size());
  }
  std::string path_;
  platform::UniqueFd fd_;
  platform::HostClock clock_;
  std::mutex mutex_;
};

// --archive DIR: SAVE of each verified radio into the archive of DIR, as the
// screen's SAVE makes it. The table's lock keeps other programs out; the
// radios of this one take turns.
class CloneArchive {
 public:
  // files_ is built from fail_them_, so fail_them_ has to be declared before it: members are set
  // up in the order of their declaration.
  CloneArchive(const std::string& directory, const std::string& customer)
      : directory_(directory), customer_(customer), files_(platform::DriveMap(directory), fail_them_) {
    if (!std::filesystem::is_directory(directory)) throw Refused(directory + ": not a folder");
  }
  platform::Outcome save(const codeplug::codeplug_image& image, const codeplug::radio_header& header) {
    // Held for the whole save, so a second verified radio waits until the first one's save has
    // returned.
    const std::lock_guard<std::mutex> hold(mutex_);
    archive::RadioSave save;
    save.model = header.model_number;
    save.customer = customer_;
    save.today = clock_.now();
    const archive::RadioSaveResult r = archive::save_radio_to_folder(files_, "", image, save, true);
    // A failure is returned, not thrown, so the worker thread that asked for the save can go on to
    // report its radio.
    if (!r.saved()) return platform::Outcome::failed("not saved in the archive of " + directory_ + ": " + r.reason);
    return {};
  }

 private:
  std::string directory_, customer_;
  // Without a screen to ask, a critical error fails the operation.
  const platform::CriticalErrors fail_them_;
  platform::HostFiles files_;
  platform::HostClock clock_;
  std::mutex mutex_;
};

// What the technician would type into the save dialog's customer field.
std::string customer_option(const CommandLine& line) {
  const std::string customer = line.value("customer");
  // The limit comes from the table's own field length. Without the option the value is empty and
  // passes both checks.
  if (customer.size() > archive::field(archive::Field::customer).length)
    throw UsageError("--customer: at most 15 characters");
  // Bytes above 0x7F are refused whether char is signed or not: they are either negative, so below
  // 0x20, or above 0x7E.
  for (const char c : customer)
    if (c < 0x20 || c > 0x7E) throw UsageError("--customer: letters, digits, blanks and signs of plain ASCII only");
  return customer;
}

}  // namespace

// Options, template, log and archive are dealt with before the first thread starts, so a refusal
// there comes before any clone_radio() call. Then each port gets a thread, and the results are
// summed up once all have ended.
int clone(const CommandLine& line, RadioLines& lines) {
  const std::vector<std::string> devices = line.values("port");
  // The set keeps equal names once: two equal ports give a size of 1 against 2.
  if (std::set<std::string>(devices.begin(), devices.end()).size() != devices.size())
    throw UsageError("a port is given twice");
  if (line.has("customer") && !line.has("archive")) throw UsageError("--customer is for --archive");
  const std::string customer = customer_option(line);
  codeplug::codeplug_image image;
  const Unpacked file = unpack_image_file(line.operands[0], image);
  const CloneTemplate settings{image, file.data, file.header};
  std::optional<CloneLog> log;
  // Built in place, because a CloneLog cannot be copied.
  if (line.has("log")) log.emplace(line.value("log"));
  std::optional<CloneArchive> archive;
  if (line.has("archive")) archive.emplace(line.value("archive"), customer);
  // Stays empty without --archive, and is handed to clone_radio() that way.
  ArchiveSave save;
  if (archive)
    save = [&archive](const codeplug::codeplug_image& image, const codeplug::radio_header& header) {
      return archive->save(image, header);
    };

  const platform::StopSignals stop;
  Board board(devices, ::isatty(STDOUT_FILENO) == 1);
  // Sized before the threads start: each worker writes only its own element, which needs no lock
  // as long as the vector does not grow.
  std::vector<CloneResult> results(devices.size());
  std::vector<std::string> unlogged;
  std::mutex unlogged_mutex;
  {
    // Leaving this block joins the threads, so the code after it reads results and unlogged
    // without a lock. What the workers use by reference is declared outside and outlives them.
    std::vector<std::jthread> workers;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      // i is copied because the loop goes on changing it while the thread runs.
      workers.emplace_back([&, i] {
        BoardReport report(board, i);
        results[i] = clone_radio(devices[i], lines, settings, stop, report, save);
        board.done(results[i], i);
        // A missing log row does not alter the radio's result. The port is only noted here and
        // reported after the threads end, as a message now would fall among the board's rows.
        if (log && !log->add(results[i])) {
          const std::lock_guard<std::mutex> hold(unlogged_mutex);
          unlogged.push_back(devices[i]);
        }
      });
    }
  }

  // unlogged has entries only when there is a log, so log-> is valid here.
  for (const std::string& d : unlogged) std::cerr << "orvk20-codeplug: " << log->path() << ": no row for " << d << '\n';
  std::vector<const CloneResult*> failed;
  int signal = 0;
  for (const CloneResult& r : results) {
    // The pointers stay valid because results is no longer changed.
    if (r.outcome != CloneOutcome::verified) failed.push_back(&r);
    // With several signals, the one of the last such port in the list is kept.
    if (r.signal != 0) signal = r.signal;
  }
  if (!failed.empty()) {
    std::cerr << "orvk20-codeplug: " << failed.size() << " of " << results.size()
              << " radios not programmed and verified:\n";
    for (const CloneResult* r : failed) std::cerr << "  " << result_line(*r, true) << '\n';
  }
  // A signal decides the exit code even when radios failed as well. Without one, a missing log row
  // is enough for kRefused, though all radios were verified.
  if (signal != 0) return kInterrupted + signal;
  return failed.empty() && unlogged.empty() ? 0 : kRefused;
}

}  // namespace orvk20::codeplug_tool
