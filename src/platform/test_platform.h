#pragma once
// The platform the tests hand the program: a video buffer in memory, a
// keyboard that types a script, a virtual clock, counted beeps and host files
// in a scratch directory, and a printer that keeps its jobs.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"
#include "platform/memory_serial.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace orvk20::platform {

// Thrown when the program waits for a key the script does not have. Not a
// std::exception, so that no handler of the program mistakes it for a fault.
struct ScriptExhausted {
  std::string screen;
};

// Thrown by TestPlatform::terminate.
struct ProgramTerminated {
  int exit_status;
};

class TestVideo : public Video {
 public:
  bool monochrome() const override { return monochrome_; }
  void set_monochrome(bool on) { monochrome_ = on; }
  void present() override { ++presents_; }
  int presents() const { return presents_; }

 private:
  bool monochrome_ = false;
  int presents_ = 0;
};

// Hands the script over one key at a time, only while the program waits for
// a key: type-ahead checks see nothing but the second byte of an extended key.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(const Video& video) : video_(video) {}

  void type(std::uint8_t ch) { keys_.push_back({ch}); }
  void type_extended(std::uint8_t scan_code) { keys_.push_back({0, scan_code}); }
  void type_text(std::string_view text);
  std::size_t pending() const { return keys_.size() + (second_byte_ ? 1 : 0); }

  std::uint8_t read_char() override;
  std::optional<std::uint8_t> poll_char() override;

 private:
  const Video& video_;
  std::deque<std::vector<std::uint8_t>> keys_;
  std::optional<std::uint8_t> second_byte_;
};

// Records each job's bytes; can be told to be not ready, out of paper (which
// asks the critical-error handler, as a full disk does) or failing.
class TestPrinter : public Printer {
 public:
  enum class Condition { ready, not_ready, out_of_paper, failing };
  using Bytes = std::vector<std::uint8_t>;

  explicit TestPrinter(const CriticalErrors& critical) : critical_(critical) {}

  // From the next byte on, or once `after_bytes` more bytes were printed.
  void set_condition(Condition condition, std::size_t after_bytes = 0);
  // The jobs ended so far, and whether one is still open.
  const std::vector<Bytes>& jobs() const { return jobs_; }
  bool job_open() const { return job_open_; }

  // What the printer says about a failed job, as a command does on its
  // standard error.
  void set_failure_text(std::string text) { failure_text_ = std::move(text); }

  std::uint8_t status() override;
  std::uint8_t print(std::uint8_t byte) override;
  std::uint8_t end_job() override;
  std::string failure_text() const override { return failure_text_; }

 private:
  std::uint8_t condition_status() const;

  const CriticalErrors& critical_;
  Condition condition_ = Condition::ready;
  Condition next_ = Condition::ready;
  std::size_t until_next_ = 0;
  bool job_open_ = false;
  std::uint8_t job_status_ = printer_status::kReady;
  Bytes job_;
  std::vector<Bytes> jobs_;
  std::string failure_text_;
};

// Host files with what a scratch directory cannot show at will: the free
// space of a drive, and a disk that fills up. Both act on what the program
// sees; the files themselves are written as far as the room goes.
class TestFiles : public HostFiles {
 public:
  using HostFiles::HostFiles;

  // What free_space and drive_info report for the drive from now on.
  void set_free_space(char drive_letter, std::uint64_t bytes);
  // Files grow by `bytes` more in all; a write past that room writes what
  // fits and fails with kDiskFull.
  void fill_disk_after(std::uint64_t bytes);

  Result<std::unique_ptr<OpenFile>> open(std::string_view dos_path, OpenMode mode) override;
  FreeSpace free_space(std::string_view dos_directory) override;
  DriveInfo drive_info(char drive_letter) override;

 private:
  std::optional<std::uint64_t> free_space_set(char drive_letter) const;

  std::map<char, std::uint64_t> free_space_;
  // Shared with the files opened, which may outlive a change of drive map.
  std::shared_ptr<std::optional<std::uint64_t>> room_ = std::make_shared<std::optional<std::uint64_t>>();
};

class TestPlatform : public Platform {
 public:
  // Files live in a new scratch directory (drive C), removed on destruction.
  TestPlatform();
  ~TestPlatform() override;

  TestVideo& video() override { return video_; }
  const TestVideo& video() const { return video_; }
  ScriptedKeyboard& keyboard() override { return keyboard_; }
  VirtualClock& clock() override { return clock_; }
  TestFiles& files() override { return *files_; }
  MemorySerialPorts& serial_ports() override { return serial_; }
  TestPrinter& printer() override { return printer_; }
  void beep() override { ++beeps_; }
  void set_break_checking(bool on) override { break_checking_ = on; }
  bool break_checking() const override { return break_checking_; }
  void restore_terminal() override { ++terminal_restores_; }
  void prepare_fatal_screen(const FatalScreen& screen) override { fatal_screen_ = screen; }
  void set_critical_handler(CriticalHandler handler) override { critical_.set_handler(std::move(handler)); }

  // Files through another drive map (its directories inside directory()),
  // with these folders for the program's data files.
  void use_drives(DriveMap drives, std::vector<std::string> data_folders = {});

  int beeps() const { return beeps_; }
  int terminal_restores() const { return terminal_restores_; }
  const std::string& directory() const { return directory_; }
  const std::optional<FatalScreen>& fatal_screen() const { return fatal_screen_; }

 protected:
  [[noreturn]] void end_run(int exit_status) override;

 private:
  std::string directory_;
  CriticalErrors critical_;
  TestVideo video_;
  ScriptedKeyboard keyboard_{video_};
  VirtualClock clock_;
  std::unique_ptr<TestFiles> files_;
  MemorySerialPorts serial_{clock_};
  TestPrinter printer_{critical_};
  std::optional<FatalScreen> fatal_screen_;
  int beeps_ = 0;
  int terminal_restores_ = 0;
  bool break_checking_ = true;
};

// A new, empty directory under the system's temporary directory.
std::string make_scratch_directory(std::string_view prefix);

// The screen as text, one line per row, for test failures and assertions.
std::string screen_text(const Video& video);
// One row, 1-based, as UTF-8 text.
std::string screen_row(const Video& video, int row);
// The code-page-437 characters of a row between two columns, all 1-based and inclusive.
std::string screen_chars(const Video& video, int row, int from, int to);

}  // namespace orvk20::platform
