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

namespace {
std::string make_scratch_directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvk20-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  return pattern;
}
}  // namespace

TestPlatform::TestPlatform()
    : directory_(make_scratch_directory()), files_(std::make_unique<HostFiles>(DriveMap(directory_))) {}

TestPlatform::~TestPlatform() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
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
