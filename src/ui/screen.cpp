/*
 * Draws text inside a rectangular window of the video device and turns raw keyboard bytes into
 * command key codes. A caller sets the window and colour first, then positions the cursor and
 * writes. Positions are given 1-based within the window, while the device and window_ count cells
 * from zero. On the input side key_ready may hold one byte in peeked_, and read_char hands that
 * byte out before asking the keyboard for another.
 */
#include "ui/screen.h"

#include <algorithm>
#include <array>

#include "codeplug/text.h"

namespace orvk20::ui {

namespace {
constexpr std::size_t kMaxText = 81;

// The fixed windows, 1-based inclusive corners.
constexpr std::array<std::array<int, 4>, 10> kWindows = {{
    {42, 4, 79, 5},   // 1 status area
    {42, 2, 79, 3},   // 2 message area
    {2, 3, 40, 4},    // 3 product name and model number
    {2, 4, 40, 5},    // 4 menu path
    {1, 23, 80, 25},  // 5 to 8 function-key bar
    {1, 23, 80, 25},
    {1, 23, 80, 25},
    {1, 23, 80, 25},
    {2, 7, 79, 21},  // 9 work area
    {1, 1, 80, 25},  // 10 full screen
}};
}  // namespace

// Foregrounds 8 to 15 are bright, 16 to 23 blink, and those from 24 do both. Foreground 30 on
// background 4 leaves 30 - 24 = 6 and gives 128 + 64 + 8 + 6 = 206.
std::uint8_t attribute_of(int foreground, int background) {
  int blink = 0;
  int bright = 0;
  if (foreground >= 24) {
    blink = 1, bright = 1, foreground -= 24;
  } else if (foreground >= 16) {
    blink = 1, foreground -= 16;
  } else if (foreground >= 8) {
    bright = 1, foreground -= 8;
  }
  return static_cast<std::uint8_t>(blink * 128 + (background & 7) * 16 + bright * 8 + (foreground & 7));
}

std::string encint(unsigned value, int width, char fill) {
  // Only the low 16 bits count, so 65537 prints as 1. A number too wide for the field becomes a
  // row of overflow marks instead of losing digits.
  std::string digits = std::to_string(value & 0xFFFF);
  if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), codeplug::kOverflow);
  return std::string(width - digits.size(), fill) + digits;
}

std::string right_aligned(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  // Unlike encint, a number that is too wide comes back whole and makes the field longer.
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

Screen::Screen(platform::Platform& platform, const ColorRoles& colors) : platform_(platform), colors_(colors) {}

const ColorRoles& Screen::colors() const {
  return platform_.video().monochrome() ? kMonochromeDefaults : colors_;
}

Rect Screen::fixed_window(int number) {
  // Numbers outside the table are clamped: 0 gives the status area and 12 the full screen.
  const auto& w = kWindows[std::clamp(number, 1, 10) - 1];
  return Rect{w[0] - 1, w[1] - 1, w[2] - 1, w[3] - 1};
}

void Screen::window(int number) {
  window_ = fixed_window(number);
  goto_xy(1, 1);
}

// Unlike window, this leaves the cursor where it was, so position it before writing.
void Screen::dwindow(int left, int top, int right, int bottom) {
  window_ = Rect{left - 1, top - 1, right - 1, bottom - 1};
}

void Screen::goto_xy(int column, int row) {
  // In the work area, whose corner is cell (1, 6), position (8, 5) is cell (8, 10). Nothing is
  // clipped to the window.
  platform_.video().set_cursor(window_.left + column - 1, window_.top + row - 1);
}

void Screen::clear_window() {
  auto& video = platform_.video();
  for (int row = window_.top; row <= window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      video.put(column, row, {' ', attr_});
    }
  }
  video.set_cursor(window_.left, window_.top);
}

void Screen::scroll_window_up() {
  auto& video = platform_.video();
  // Goes from the top down so that each row is copied before it is overwritten.
  for (int row = window_.top; row < window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      video.put(column, row, video.cell(column, row + 1));
    }
  }
  for (int column = window_.left; column <= window_.right; ++column) {
    video.put(column, window_.bottom, {' ', attr_});
  }
}

void Screen::put_char(std::uint8_t ch) {
  auto& video = platform_.video();
  int column = video.cursor_column();
  int row = video.cursor_row();
  video.put(column, row, {ch, attr_});
  if (column >= window_.right) {
    column = window_.left;
    // Filling the last cell of the bottom row scrolls at once, without waiting for another
    // character.
    if (row >= window_.bottom) {
      scroll_window_up();
    } else {
      ++row;
    }
  } else {
    ++column;
  }
  video.set_cursor(column, row);
}

void Screen::write_text(std::string_view text) {
  for (char c : text.substr(0, kMaxText)) put_char(static_cast<std::uint8_t>(c));
}

void Screen::write_at(int column, int row, std::string_view text) {
  goto_xy(column, row);
  write_text(text);
}

void Screen::write_line(std::string_view text) {
  write_text(text);
  auto& video = platform_.video();
  int row = video.cursor_row();
  if (row >= window_.bottom) {
    scroll_window_up();
  } else {
    ++row;
  }
  video.set_cursor(window_.left, row);
}

void Screen::write_corner(std::uint8_t ch) {
  // Puts the cell directly, since put_char would scroll the window after filling this corner.
  platform_.video().put(window_.right, window_.bottom, {ch, attr_});
}

void Screen::write_cstring(std::string_view text) {
  // The length 2 is needed: without it the view would end at the leading NUL and search for
  // nothing.
  std::size_t end = text.find_first_of(std::string_view("\0\n", 2));
  write_text(text.substr(0, end));
}

void Screen::write_cline(std::string_view text) {
  std::size_t end = text.find_first_of(std::string_view("\0\n", 2));
  write_line(text.substr(0, end));
}

void Screen::set_border() {
  platform_.video().set_border((attr_ >> 4) & 7);
}

void Screen::cursor_visible(bool on) {
  platform_.video().show_cursor(on);
}

bool Screen::cursor_is_visible() const {
  return platform_.video().cursor_shown();
}

CursorPos Screen::get_cursor() const {
  const auto& video = platform_.video();
  // These are screen cells, not window positions, so they stay valid for set_cursor when the
  // window changes.
  return {video.cursor_row(), video.cursor_column()};
}

void Screen::set_cursor(CursorPos pos) {
  platform_.video().set_cursor(pos.column, pos.row);
}

void Screen::color(int foreground, int background) {
  attr_ = attribute_of(foreground, background);
}

bool Screen::key_ready() {
  if (peeked_ < 0) {
    // -1 marks an empty slot because 0 is a real byte, the first of an extended key.
    if (auto ch = platform_.keyboard().poll_char()) peeked_ = *ch;
  }
  return peeked_ >= 0;
}

std::uint8_t Screen::read_char() {
  if (peeked_ >= 0) {
    auto ch = static_cast<std::uint8_t>(peeked_);
    peeked_ = -1;
    return ch;
  }
  return platform_.keyboard().read_char();
}

void Screen::bufclear() {
  // The limit ends the loop even if bytes keep arriving.
  for (int i = 0; i < 15; ++i) {
    if (!key_ready()) break;
    read_char();
  }
}

KeyCode Screen::keyin() {
  namespace scan = platform::scan;
  bufclear();
  for (;;) {
    std::uint8_t ch = read_char();
    // A zero byte with another waiting is an extended key; a zero alone is treated as a plain
    // character.
    if (ch == 0 && key_ready()) {
      std::uint8_t code = read_char();
      if (code >= scan::kF1 && code <= scan::kF10) return function_key(code - scan::kF1 + 1);
      switch (code) {
        case scan::kShiftTab:
          return KEY_BACKTAB;
        case 27:
          return KEY_ESC;
        case scan::kUp:
        case 160:
          return KEY_UP;
        case scan::kDown:
        case 164:
          return KEY_DOWN;
        case scan::kPgUp:
          return KEY_PGUP;
        case scan::kPgDn:
          return KEY_PGDN;
        case scan::kLeft:
          return KEY_LEFT;
        case scan::kRight:
          return KEY_RIGHT;
        case scan::kShiftF1:
          return KEY_SHIFT_F1;
        default:
          break;
      }
    } else {
      switch (codeplug::upcase(ch)) {
        case 9:
          return KEY_TAB;
        case 13:
          return KEY_ENTER;
        case 27:
          return KEY_ESC;
        case '2':
          return KEY_PAD2;
        case '8':
          return KEY_PAD8;
        default:
          break;
      }
    }
    // An unmapped key beeps and the wait goes on, so callers receive mapped codes only.
    beep();
  }
}

void Screen::delay(int ms) {
  if (ms < 10) return;
  // Rounds down to whole tens: 57 sleeps for 50 ms.
  platform_.clock().sleep_for(std::chrono::milliseconds(ms / 10 * 10));
}

}  // namespace orvk20::ui
