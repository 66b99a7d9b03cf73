#pragma once
// Keys from the terminal, decoded into DOS console input; every wait for a
// key shows the screen first.
#include <cstdint>
#include <optional>

#include "platform/keyboard.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_video.h"

namespace orvk20::platform {

class TerminalKeyboard final : public Keyboard {
 public:
  explicit TerminalKeyboard(TerminalVideo& video) : video_(video) {}
  void set_escape_delay(int ms) { escape_delay_ms_ = ms; }

  std::uint8_t read_char() override;
  std::optional<std::uint8_t> poll_char() override;

 private:
  // Takes one input from the terminal into the decoder; false when nothing
  // came within the time-out (-1: wait as long as it takes).
  bool fetch(int timeout_ms);
  void named(int code);

  TerminalVideo& video_;
  KeyDecoder decoder_;
  int escape_delay_ms_ = escape_delay_ms(nullptr);
};

}  // namespace orvk20::platform
