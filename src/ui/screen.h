#pragma once
// The text screen with its current window, current attribute and cursor, the
// keyboard read as command keys, delays and the beep. Positions given to these
// operations count from 1 and are relative to the current window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "ui/colors.h"
#include "ui/keys.h"

namespace orvk20::ui {

// The fixed windows of Screen::window.
inline constexpr int kStatusWindow = 1;
inline constexpr int kMessageWindow = 2;
inline constexpr int kModelWindow = 3;
inline constexpr int kPathWindow = 4;
inline constexpr int kKeyBarWindow = 8;
inline constexpr int kWorkWindow = 9;
inline constexpr int kFullScreenWindow = 10;

// 0-based inclusive corners.
struct Rect {
  int left = 0;
  int top = 0;
  int right = platform::kScreenColumns - 1;
  int bottom = platform::kScreenRows - 1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

struct CursorPos {
  int row = 0;  // absolute, 0-based
  int column = 0;
};

class Screen {
 public:
  Screen(platform::Platform& platform, const ColorRoles& colors);

  platform::Platform& platform() { return platform_; }
  // The configured roles; on a terminal without colours the monochrome set,
  // whatever the configuration holds, so that the roles stay apart.
  const ColorRoles& colors() const;

  // Windows.
  // The fixed window `number` (1 to 10), 0-based as current_window() gives it.
  static Rect fixed_window(int number);
  void window(int number);                                 // the fixed windows 1 to 10; below 1 selects 1
  void dwindow(int left, int top, int right, int bottom);  // 1-based corners
  const Rect& current_window() const { return window_; }
  void set_current_window(const Rect& r) { window_ = r; }

  // Drawing.
  void goto_xy(int column, int row);
  void clear_window();
  void write_text(std::string_view text);
  void write_at(int column, int row, std::string_view text);  // goto_xy, then write_text
  void write_line(std::string_view text);
  void write_corner(std::uint8_t ch);
  void write_cstring(std::string_view text);
  void write_cline(std::string_view text);
  void set_border();
  void cursor_visible(bool on);
  bool cursor_is_visible() const;
  CursorPos get_cursor() const;
  void set_cursor(CursorPos pos);

  // Attribute.
  void color(int foreground, int background);
  void color_reverse() { color(0, 7); }
  void color_text() { color(colors().text_color, colors().background_color); }
  void color_highlight() { color(colors().highlight_color, colors().background_color); }
  std::uint8_t attribute() const { return attr_; }
  void set_attribute(std::uint8_t attr) { attr_ = attr; }

  // Keyboard.
  bool key_ready();
  std::uint8_t read_char();
  void bufclear();
  KeyCode keyin();

  // Time and sound.
  void delay(int ms);
  void beep() { platform_.beep(); }

 private:
  void put_char(std::uint8_t ch);
  void scroll_window_up();

  platform::Platform& platform_;
  const ColorRoles& colors_;
  Rect window_;
  std::uint8_t attr_ = 0x07;
  // A byte read early by key_ready, handed out by the next read_char.
  int peeked_ = -1;
};

// The attribute byte of a colour pair; foreground 16-31 blink.
std::uint8_t attribute_of(int foreground, int background);
// Exactly width characters of the value's decimal digits, right-aligned;
// stars when they do not fit.
std::string encint(unsigned value, int width, char fill);
// The value's decimal digits right-aligned in width characters; a longer number is kept whole.
std::string right_aligned(int value, std::size_t width);

}  // namespace orvk20::ui
