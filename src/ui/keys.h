/*
 * Gives each command key a small number, with F1 to F10 on the consecutive codes 14 to 23, so that
 * a function key can be computed from its number.
 */
#pragma once
// The command key codes that keyin returns and that every menu loop
// dispatches on.
#include <cstdint>

namespace orvk20::ui {

using KeyCode = std::uint8_t;

inline constexpr KeyCode KEY_UP = 0;
inline constexpr KeyCode KEY_DOWN = 1;
inline constexpr KeyCode KEY_RIGHT = 2;
inline constexpr KeyCode KEY_LEFT = 3;
inline constexpr KeyCode KEY_ENTER = 7;
inline constexpr KeyCode KEY_SHIFT_F1 = 12;
inline constexpr KeyCode KEY_F1 = 14;
inline constexpr KeyCode KEY_F2 = 15;
inline constexpr KeyCode KEY_F3 = 16;
inline constexpr KeyCode KEY_F4 = 17;
inline constexpr KeyCode KEY_F5 = 18;
inline constexpr KeyCode KEY_F6 = 19;
inline constexpr KeyCode KEY_F7 = 20;
inline constexpr KeyCode KEY_F8 = 21;
inline constexpr KeyCode KEY_F9 = 22;
inline constexpr KeyCode KEY_F10 = 23;
inline constexpr KeyCode KEY_PAD8 = 24;
inline constexpr KeyCode KEY_PAD2 = 25;
// Screen::keyin has no path that returns this code; popwarn starts its key variable with it.
inline constexpr KeyCode KEY_NONE = 26;
inline constexpr KeyCode KEY_TAB = 27;
inline constexpr KeyCode KEY_BACKTAB = 28;
inline constexpr KeyCode KEY_ESC = 29;
inline constexpr KeyCode KEY_HOME = 30;
inline constexpr KeyCode KEY_PGUP = 31;
inline constexpr KeyCode KEY_PGDN = 32;

// KEY_F1 .. KEY_F10 for n = 1 .. 10.
constexpr KeyCode function_key(int n) {
  // Relies on those ten codes staying consecutive: n = 3 gives 14 + 3 - 1 = 16, KEY_F3. n is not
  // checked.
  return static_cast<KeyCode>(KEY_F1 + n - 1);
}

}  // namespace orvk20::ui
