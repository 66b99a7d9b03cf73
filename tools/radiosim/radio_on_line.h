#pragma once
// The simulated radio on an in-memory serial line, for the tests.
#include "platform/memory_serial.h"
#include "tools/radiosim/radio_core.h"

namespace orvk20::radiosim {

class RadioOnLine final : public platform::MemoryLineDevice {
 public:
  explicit RadioOnLine(RadioCore& core) : core_(core) {}

  void on_receive(platform::MemorySerialLine& line, std::uint8_t ch, platform::Clock::Duration at) override;
  void on_advance(platform::MemorySerialLine& line, platform::Clock::Duration until) override;

 private:
  RadioCore& core_;
  std::optional<platform::Clock::Duration> next_noise_;
};

}  // namespace orvk20::radiosim
