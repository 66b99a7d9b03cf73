/*
 * Replaces the machine with parts a test can steer: a queue of keys, print jobs kept in memory,
 * and host files that can report a chosen free space or run out of room. The keyboard holds the
 * video buffer only to put the screen into the exception thrown when its script runs out. A print
 * job opens with its first byte, and a failure sticks to it until the job is ended. Files opened
 * through one TestFiles draw on a common room, so growth in one leaves less for the others.
 */
#include "platform/test_platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/cp437.h"

namespace orvk20::platform {

void ScriptedKeyboard::type_text(std::string_view text) {
  for (char c : text) type(static_cast<std::uint8_t>(c));
}

// An extended key takes two calls: type_extended(59) reads as 0 and then 59. The second byte goes
// out before the next key is taken from the queue.
std::uint8_t ScriptedKeyboard::read_char() {
  if (second_byte_) {
    std::uint8_t ch = *second_byte_;
    second_byte_.reset();
    return ch;
  }
  if (keys_.empty()) throw ScriptExhausted{screen_text(video_)};
  std::vector<std::uint8_t> key = std::move(keys_.front());
  keys_.pop_front();
  if (key.size() > 1) second_byte_ = key[1];
  return key[0];
}

std::optional<std::uint8_t> ScriptedKeyboard::poll_char() {
  std::optional<std::uint8_t> ch = second_byte_;
  second_byte_.reset();
  return ch;
}

// A delay of 0 acts at once and cancels a change still pending. With 3, three more bytes are
// printed under the present condition and the fourth meets the new one.
void TestPrinter::set_condition(Condition condition, std::size_t after_bytes) {
  if (after_bytes == 0) {
    condition_ = condition;
    until_next_ = 0;
  } else {
    next_ = condition;
    until_next_ = after_bytes;
  }
}

std::uint8_t TestPrinter::condition_status() const {
  switch (condition_) {
    case Condition::ready:
      return printer_status::kReady;
    case Condition::not_ready:
      return printer_status::kNotReady;
    case Condition::out_of_paper:
      return printer_status::kPaperOut;
    case Condition::failing:
      return printer_status::kFailed;
  }
  return printer_status::kFailed;
}

// A job that failed goes on reporting its failure, even when the condition has since become ready.
std::uint8_t TestPrinter::status() {
  return job_open_ && job_status_ != printer_status::kReady ? job_status_ : condition_status();
}

std::uint8_t TestPrinter::print(std::uint8_t byte) {
  if (!job_open_) {
    job_open_ = true;
    job_status_ = printer_status::kReady;
    job_.clear();
  }
  if (job_status_ != printer_status::kReady) return job_status_;
  // Out of paper is what a full disk is: the handler may have it retried.
  while (condition_ == Condition::out_of_paper) {
    if (critical_.ask(kPaperOutError) != CriticalAnswer::retry) return job_status_ = printer_status::kPaperOut;
  }
  if (condition_ != Condition::ready) return job_status_ = condition_status();
  job_.push_back(byte);
  // Only bytes that were stored count towards the change; refused ones do not.
  if (until_next_ > 0 && --until_next_ == 0) condition_ = next_;
  return job_status_;
}

// A failed job is kept as well, with the bytes printed before the failure. With no job open
// nothing is recorded.
std::uint8_t TestPrinter::end_job() {
  if (!job_open_) return printer_status::kReady;
  job_open_ = false;
  jobs_.push_back(std::move(job_));
  job_.clear();
  return job_status_;
}

namespace {

// An open file on a disk with room for so many more bytes.
class FillingFile final : public OpenFile {
 public:
  FillingFile(std::unique_ptr<OpenFile> file, std::shared_ptr<std::optional<std::uint64_t>> room)
      : file_(std::move(file)), room_(std::move(room)) {}

  int read_at(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) override {
    return file_->read_at(offset, out, got);
  }
  int write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    // No value means unlimited room, which is how a TestFiles begins.
    if (!room_->has_value()) return file_->write_at(offset, bytes);
    std::uint64_t& room = **room_;
    // Only growth uses room. With a size of 100, room for 10 and 20 bytes at offset 95, the limit
    // is 110, so 15 fit, the room drops by 10 to 0 and the result is kDiskFull. Overwriting inside
    // the file costs nothing, while a gap skipped past its end counts as growth.
    const std::uint64_t limit = file_->size() + room;
    const std::uint64_t fits = limit > offset ? std::min<std::uint64_t>(bytes.size(), limit - offset) : 0;
    const std::uint64_t size = file_->size();
    room -= fits > 0 && offset + fits > size ? offset + fits - size : 0;
    const int error = fits > 0 ? file_->write_at(offset, bytes.first(fits)) : dos_error::kNone;
    // An error from the file itself comes before the full disk.
    return error || fits == bytes.size() ? error : dos_error::kDiskFull;
  }
  std::uint64_t size() override { return file_->size(); }
  int sync() override { return file_->sync(); }
  int lock(std::chrono::milliseconds wait) override { return file_->lock(wait); }
  void unlock() override { file_->unlock(); }

 private:
  std::unique_ptr<OpenFile> file_;
  std::shared_ptr<std::optional<std::uint64_t>> room_;
};

char drive_key(char letter) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

}  // namespace

void TestFiles::set_free_space(char drive_letter, std::uint64_t bytes) {
  free_space_[drive_key(drive_letter)] = bytes;
}

std::optional<std::uint64_t> TestFiles::free_space_set(char drive_letter) const {
  const auto set = free_space_.find(drive_key(drive_letter));
  if (set == free_space_.end()) return std::nullopt;
  return set->second;
}

// Takes effect on files already open too, and replaces any room left from an earlier call.
void TestFiles::fill_disk_after(std::uint64_t bytes) {
  *room_ = bytes;
}

Result<std::unique_ptr<OpenFile>> TestFiles::open(std::string_view dos_path, OpenMode mode) {
  Result<std::unique_ptr<OpenFile>> file = HostFiles::open(dos_path, mode);
  if (!file) return file;
  // Files are wrapped even while the room is unlimited, so that a limit set later still reaches
  // them.
  return std::unique_ptr<OpenFile>(std::make_unique<FillingFile>(std::move(*file), room_));
}

FreeSpace TestFiles::free_space(std::string_view dos_directory) {
  FreeSpace free = HostFiles::free_space(dos_directory);
  // A path without a drive, such as "ARCH", is on the current drive.
  const char letter = dos_directory.size() >= 2 && dos_directory[1] == ':' ? dos_directory[0] : current_drive();
  const std::optional<std::uint64_t> set = free_space_set(letter);
  // A real error is passed on; the chosen figure only replaces that of a good answer.
  if (!free.error && set) free.bytes = *set;
  return free;
}

DriveInfo TestFiles::drive_info(char drive_letter) {
  DriveInfo info = HostFiles::drive_info(drive_letter);
  const std::optional<std::uint64_t> set = free_space_set(drive_letter);
  if (!info.error && set) info.free_bytes = *set;
  return info;
}

std::string make_scratch_directory(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp writes the name it chose over the X's, so the pattern is then the directory's path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  return pattern;
}

// The files need the directory and the critical errors, both of which are declared, and so built,
// before them.
TestPlatform::TestPlatform()
    : directory_(make_scratch_directory("orvk20-test")),
      files_(std::make_unique<TestFiles>(DriveMap(directory_), critical_)) {}

TestPlatform::~TestPlatform() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// The new object starts without the free space and room set before, and references from files() to
// the old one end here. Files already open keep the old room.
void TestPlatform::use_drives(DriveMap drives, std::vector<std::string> data_folders) {
  files_ = std::make_unique<TestFiles>(std::move(drives), critical_, std::move(data_folders));
}

void TestPlatform::end_run(int exit_status) {
  // Restoring comes before the throw, so a test that catches it finds the restore counted.
  restore_terminal();
  throw ProgramTerminated{exit_status};
}

std::string screen_row(const Video& video, int row) {
  std::string line;
  for (int column = 0; column < kScreenColumns; ++column) {
    line += cp437_to_utf8(video.cell(column, row - 1).ch);
  }
  return line;
}

std::string screen_chars(const Video& video, int row, int from, int to) {
  std::string chars;
  // Columns 1 to 3 read buffer columns 0 to 2; a range that ends before it starts gives an empty
  // string.
  for (int column = from; column <= to; ++column) {
    chars += static_cast<char>(video.cell(column - 1, row - 1).ch);
  }
  return chars;
}

std::string screen_text(const Video& video) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += screen_row(video, row) + "\n";
  return text;
}

}  // namespace orvk20::platform
