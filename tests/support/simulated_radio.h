#pragma once
// The simulated radio on COM1 of serial ports in memory, on a virtual clock of
// its own: every pause and time-out of a transfer passes without waiting.
#include <fstream>
#include <string>

#include "platform/memory_serial.h"
#include "platform/virtual_clock.h"
#include "tools/radiosim/radio_core.h"
#include "tools/radiosim/radio_on_line.h"

namespace orvk20::testing {

struct SimulatedRadio {
  explicit SimulatedRadio(const radiosim::Memory& memory = radiosim::builtin_image(),
                          const radiosim::Faults& faults = {}, radiosim::RadioCore::Log log = {})
      : core(memory, faults, std::move(log)) {
    ports.line(1).attach(&device);
  }
  SimulatedRadio(const SimulatedRadio&) = delete;
  SimulatedRadio& operator=(const SimulatedRadio&) = delete;

  platform::VirtualClock clock;
  platform::MemorySerialPorts ports{clock};
  radiosim::RadioCore core;
  radiosim::RadioOnLine device{core};
};

// The 512 bytes of a codeplug file as a radio's memory; false when the file holds no image.
inline bool memory_from_file(const std::string& path, radiosim::Memory& memory) {
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
  return in && in.peek() == std::ifstream::traits_type::eof();
}

}  // namespace orvk20::testing
