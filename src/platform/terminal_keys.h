#pragma once
// Turns what the terminal delivers into what DOS console input delivered: a
// character, or 0 followed by a PC scan code. Pure, so that it is tested on
// plain input without a terminal.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace orvk20::platform {

// The keys the terminal library recognises by name (besides F1 to F22).
enum class NamedKey {
  home,
  up,
  page_up,
  left,
  right,
  end,
  down,
  page_down,
  insert,
  del,
  back_tab,
  backspace,
  enter,
};

// How long to wait for the rest of an escape sequence, in milliseconds: the
// ESCDELAY the user set (a whole number up to a minute), else 25.
int escape_delay_ms(const char* escdelay);

class KeyDecoder {
 public:
  // A character as typed, control characters and ESC included.
  void character(char32_t ch);
  void named_key(NamedKey key);
  // F1..F22 as the terminal library numbers them; F13 is Shift-F1.
  void function_key(int number);
  // Nothing more came within the escape delay.
  void escape_delay_passed();

  // An escape sequence is incomplete: wait at most the escape delay for more.
  bool pending() const { return !sequence_.empty(); }
  std::optional<std::uint8_t> next();

 private:
  void scan_code(std::uint8_t code);
  void plain(char32_t ch);
  void flush_sequence();
  void finish_sequence();

  std::string sequence_;  // ESC and what followed it so far
  std::deque<std::uint8_t> bytes_;
};

}  // namespace orvk20::platform
