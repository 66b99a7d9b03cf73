/*
 * Renders the error box into one byte string ahead of time and notes where the cells of the code
 * and the message lie in it. fill then overwrites single bytes in place, so the length and the
 * offsets stay valid and it can be called again. Both areas must lie inside the box, because a
 * cell that the constructor does not draw keeps offset 0.
 */
#include "platform/fatal_screen.h"

#include <optional>

namespace orvk20::platform {

namespace {
bool within(int value, int first, int last) {
  return value >= first && value <= last;
}
}  // namespace

FatalScreenBytes::FatalScreenBytes(const FatalScreen& screen, const TerminalCodes& codes)
    : end_(codes.end),
      code_at_(static_cast<std::size_t>(screen.code_width)),
      message_at_(static_cast<std::size_t>(screen.message_right - screen.message_left + 1)),
      message_offset_(screen.message_centre - screen.message_left),
      exit_status_(screen.exit_status) {
  bytes_ = codes.begin;
  std::optional<TerminalStyle> shown;
  for (int row = 0; row < screen.height; ++row) {
    const int y = screen.top + row;
    bytes_ += codes.move(screen.left, y);
    for (int column = 0; column < screen.width; ++column) {
      const int x = screen.left + column;
      const Cell cell = screen.cells[static_cast<std::size_t>(row * screen.width + column)];
      const TerminalStyle style = terminal_style(cell.attr, codes.depth);
      // Sent only on a change; `shown` starts empty, so the first cell sends its style.
      if (style != shown) bytes_ += codes.style(style);
      shown = style;
      // The cells that the fault fills are single bytes, put in by hand.
      if (y == screen.code_row && within(x, screen.code_column, screen.code_column + screen.code_width - 1)) {
        code_at_[static_cast<std::size_t>(x - screen.code_column)] = bytes_.size();
        bytes_ += ' ';
      } else if (y == screen.message_row && within(x, screen.message_left, screen.message_right)) {
        message_at_[static_cast<std::size_t>(x - screen.message_left)] = bytes_.size();
        bytes_ += ' ';
      } else {
        bytes_ += codes.glyph(cell.ch);
      }
    }
  }
}

std::string_view FatalScreenBytes::fill(int code, std::string_view message) {
  for (const std::size_t at : code_at_) bytes_[at] = ' ';
  unsigned value = code < 0 ? 0u : static_cast<unsigned>(code);
  // Writes digits from the right and stops after the last one, so 0 shows as "0". In 3 cells 1234
  // shows as "234".
  for (std::size_t i = code_at_.size(); i-- > 0;) {
    bytes_[code_at_[i]] = static_cast<char>('0' + value % 10);
    value /= 10;
    if (value == 0) break;
  }
  for (const std::size_t at : message_at_) bytes_[at] = ' ';
  // With an offset of 20, a message of 7 characters starts at cell 17.
  const int start = message_offset_ - static_cast<int>(message.size()) / 2;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const int cell = start + static_cast<int>(i);
    if (cell < 0 || cell >= static_cast<int>(message_at_.size())) continue;
    const char ch = message[i];
    // Anything but printable ASCII becomes '?', which keeps one byte to a cell and control codes
    // off the terminal.
    bytes_[message_at_[static_cast<std::size_t>(cell)]] = ch >= 0x20 && ch < 0x7F ? ch : '?';
  }
  return bytes_;
}

}  // namespace orvk20::platform
