/*
 * Pulls input from ncurses into the decoder and hands out the decoded bytes one at a time. Both
 * readers empty the decoder before they fetch again, since one key can yield two bytes and the
 * second must come out on the next call. Resize events go to the video instead of the decoder.
 */
#include "platform/terminal_keyboard.h"

#include "platform/terminal_curses.h"

namespace orvk20::platform {

std::uint8_t TerminalKeyboard::read_char() {
  video_.present();
  for (;;) {
    if (std::optional<std::uint8_t> byte = decoder_.next()) return *byte;
    // With no sequence begun there is nothing to time, so the wait has no limit.
    fetch(decoder_.pending() ? escape_delay_ms_ : -1);
  }
}

// A poll never ends an escape sequence: after a lone ESC the result is empty and the ESC stays in
// the decoder.
std::optional<std::uint8_t> TerminalKeyboard::poll_char() {
  for (;;) {
    if (std::optional<std::uint8_t> byte = decoder_.next()) return byte;
    if (!fetch(0)) return std::nullopt;
  }
}

bool TerminalKeyboard::fetch(int timeout_ms) {
  wtimeout(stdscr, timeout_ms);
  wint_t ch = 0;
  int kind = wget_wch(stdscr, &ch);
  if (kind == ERR) {
    if (timeout_ms > 0) decoder_.escape_delay_passed();
    return false;
  }
  // Tested before too_small(), or the resize that makes the screen large enough would be thrown
  // away with the blind typing.
  if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
    video_.resized();
  } else if (video_.too_small()) {
    // Typed blind, while the screen shows the request to enlarge it.
  } else if (kind == KEY_CODE_YES) {
    named(static_cast<int>(ch));
  } else {
    decoder_.character(static_cast<char32_t>(ch));
  }
  // True means input was taken, not that a byte is ready, which is why the callers loop.
  return true;
}

void TerminalKeyboard::named(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(22)) return decoder_.function_key(code - KEY_F0);
  switch (code) {
    case KEY_HOME:
    // A1, A3, C1 and C3 are the corner keys of the numeric keypad.
    case KEY_A1:
      return decoder_.named_key(NamedKey::home);
    case KEY_UP:
      return decoder_.named_key(NamedKey::up);
    case KEY_PPAGE:
    case KEY_A3:
      return decoder_.named_key(NamedKey::page_up);
    case KEY_LEFT:
      return decoder_.named_key(NamedKey::left);
    case KEY_RIGHT:
      return decoder_.named_key(NamedKey::right);
    case KEY_END:
    case KEY_C1:
      return decoder_.named_key(NamedKey::end);
    case KEY_DOWN:
      return decoder_.named_key(NamedKey::down);
    case KEY_NPAGE:
    case KEY_C3:
      return decoder_.named_key(NamedKey::page_down);
    case KEY_IC:
      return decoder_.named_key(NamedKey::insert);
    case KEY_DC:
      return decoder_.named_key(NamedKey::del);
    case KEY_BTAB:
      return decoder_.named_key(NamedKey::back_tab);
    case KEY_BACKSPACE:
      return decoder_.named_key(NamedKey::backspace);
    case KEY_ENTER:
      return decoder_.named_key(NamedKey::enter);
    default:
      return;  // keys the PC keyboard of the program did not have
  }
}

}  // namespace orvk20::platform
