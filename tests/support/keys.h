#pragma once
// Function keys as the PC keyboard sends them: an extended key whose scan code
// is 59 to 68 for F1 to F10 and 84 to 93 for Shift-F1 to Shift-F10.
#include <cstdint>
#include <initializer_list>

#include "platform/test_platform.h"

namespace orvk20::testing {

inline constexpr std::uint8_t kScanF1 = 59;
inline constexpr std::uint8_t kScanShiftF1 = 84;

inline void fkey(platform::ScriptedKeyboard& keyboard, int n) {
  keyboard.type_extended(static_cast<std::uint8_t>(kScanF1 + n - 1));
}

inline void shift_fkey(platform::ScriptedKeyboard& keyboard, int n) {
  keyboard.type_extended(static_cast<std::uint8_t>(kScanShiftF1 + n - 1));
}

inline void fkeys(platform::ScriptedKeyboard& keyboard, std::initializer_list<int> keys) {
  for (const int n : keys) fkey(keyboard, n);
}

}  // namespace orvk20::testing
