#pragma once
// The command key codes that keyin returns and that every menu loop
// dispatches on through last_key.
#include <cstdint>

namespace orvk20::ui {

using key_code = std::uint8_t;

inline constexpr key_code KEY_UP = 0;
inline constexpr key_code KEY_DOWN = 1;
inline constexpr key_code KEY_RIGHT = 2;
inline constexpr key_code KEY_LEFT = 3;
inline constexpr key_code KEY_LEAVE = 6;
inline constexpr key_code KEY_ENTER = 7;
inline constexpr key_code KEY_SHIFT_F1 = 12;
inline constexpr key_code KEY_F1 = 14;
inline constexpr key_code KEY_F2 = 15;
inline constexpr key_code KEY_F3 = 16;
inline constexpr key_code KEY_F4 = 17;
inline constexpr key_code KEY_F5 = 18;
inline constexpr key_code KEY_F6 = 19;
inline constexpr key_code KEY_F7 = 20;
inline constexpr key_code KEY_F8 = 21;
inline constexpr key_code KEY_F9 = 22;
inline constexpr key_code KEY_F10 = 23;
inline constexpr key_code KEY_PAD8 = 24;
inline constexpr key_code KEY_PAD2 = 25;
inline constexpr key_code KEY_NONE = 26;
inline constexpr key_code KEY_TAB = 27;
inline constexpr key_code KEY_BACKTAB = 28;
inline constexpr key_code KEY_ESC = 29;
inline constexpr key_code KEY_HOME = 30;
inline constexpr key_code KEY_PGUP = 31;
inline constexpr key_code KEY_PGDN = 32;

// KEY_F1 .. KEY_F10 for n = 1 .. 10.
constexpr key_code function_key(int n) {
  return static_cast<key_code>(KEY_F1 + n - 1);
}

}  // namespace orvk20::ui
