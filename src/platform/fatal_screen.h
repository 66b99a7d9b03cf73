#pragma once
// The run-time error screen of a fatal fault (a signal such as SIGSEGV). The
// program draws it while it is sound; the platform turns it into the bytes
// the terminal needs, so that the fault itself only puts in its code and
// message and writes them, with nothing but async-signal-safe calls.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_style.h"
#include "platform/video.h"

namespace orvk20::platform {

// The box as the program drew it, with its error code and message left blank.
// Positions are 0-based screen cells.
struct FatalScreen {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  // row by row
  // The code goes right-aligned into code_width cells from code_column.
  int code_column = 0;
  int code_row = 0;
  int code_width = 0;
  // The message starts at message_centre - length / 2 and is cut to
  // message_left..message_right.
  int message_row = 0;
  int message_centre = 0;
  int message_left = 0;
  int message_right = 0;
  int exit_status = 1;
};

// What the terminal is sent to draw, each as bytes.
struct TerminalCodes {
  std::function<std::string(int column, int row)> move;
  std::function<std::string(const TerminalStyle&)> style;  // from the plain style on
  std::function<std::string(std::uint8_t ch)> glyph;       // a code-page-437 character
  ColourDepth depth = ColourDepth::none;
  std::string begin;  // before the box: the cursor hidden
  std::string end;    // after the key: the screen cleared
};

class FatalScreenBytes {
 public:
  // A blank cell must come out as the one byte ' '.
  FatalScreenBytes(const FatalScreen& screen, const TerminalCodes& codes);

  // Async-signal-safe: puts the code and the message into the prepared bytes.
  std::string_view fill(int code, std::string_view message);
  std::string_view end() const { return end_; }
  int exit_status() const { return exit_status_; }

 private:
  std::string bytes_;
  std::string end_;
  std::vector<std::size_t> code_at_;     // byte offsets of the code's cells
  std::vector<std::size_t> message_at_;  // of the message row, message_left on
  int message_offset_ = 0;               // message_centre - message_left
  int exit_status_ = 1;
};

}  // namespace orvk20::platform
