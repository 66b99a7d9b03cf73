#include "platform/test_platform.h"

#include <cstdlib>
#include <filesystem>

#include "platform/cp437.h"

namespace orvk20::platform {

void ScriptedKeyboard::type_text(std::string_view text) {
  for (char c : text) type(static_cast<std::uint8_t>(c));
}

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
  if (until_next_ > 0 && --until_next_ == 0) condition_ = next_;
  return job_status_;
}

std::uint8_t TestPrinter::end_job() {
  if (!job_open_) return printer_status::kReady;
  job_open_ = false;
  jobs_.push_back(std::move(job_));
  job_.clear();
  return job_status_;
}

std::string make_scratch_directory(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  return pattern;
}

TestPlatform::TestPlatform()
    : directory_(make_scratch_directory("orvk20-test")),
      files_(std::make_unique<HostFiles>(DriveMap(directory_), critical_)) {}

TestPlatform::~TestPlatform() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void TestPlatform::use_drives(DriveMap drives, std::vector<std::string> data_folders) {
  files_ = std::make_unique<HostFiles>(std::move(drives), critical_, std::move(data_folders));
}

void TestPlatform::end_run(int exit_status) {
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
