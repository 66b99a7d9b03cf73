#pragma once
// The keyboard as DOS console input delivered it: a character, or 0 followed
// by the PC scan code of an extended key.
#include <cstdint>
#include <optional>

namespace orvk20::platform {

namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kShiftF1 = 84;
}  // namespace scan

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next character without echo.
  virtual std::uint8_t read_char() = 0;
  // A character that is already waiting, such as the second byte of an
  // extended key or type-ahead; never waits.
  virtual std::optional<std::uint8_t> poll_char() = 0;
};

}  // namespace orvk20::platform
