// A READ against a radio that the input drives, on the in-memory line in virtual time.
// First byte even: an honest radio whose replies the input spoils (lost, cut short, one
// character changed, the reply to the request before, late, after noise, echo garbled): a
// READ that succeeds has read the radio's memory exactly. Odd: the replies are the input's
// own bytes. Either way the READ ends within an hour of virtual time.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/memory_serial.h"
#include "platform/virtual_clock.h"
#include "radio/bus/block_transfer.h"
#include "radio/bus/bus_protocol.h"
#include "tools/radiosim/radio_core.h"

namespace {

using namespace orvk20;
using platform::Clock;
using platform::MemorySerialLine;

// Only so many replies are spoilt, so that an honest run always has an end in time.
constexpr unsigned kSpoiltReplies = 256;
constexpr auto kDelayStep = std::chrono::milliseconds(5);

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // 0 once the input is used up: no fault.
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class FuzzedRadio final : public platform::MemoryLineDevice {
 public:
  FuzzedRadio(Input& input, const radiosim::Memory& memory, bool own_bytes)
      : input_(input), core_(memory, {}), own_bytes_(own_bytes) {}
  const radiosim::Memory& memory() const { return core_.memory(); }

  void on_receive(MemorySerialLine& line, std::uint8_t ch, Clock::Duration at) override {
    const auto& f = line.format();
    const bool readable = f.data_bits == 7 && f.parity == platform::Parity::even && f.stop_bits == 1;
    const radiosim::Response response = core_.receive(ch, readable ? f.baud : 0);
    if (response.echo) {
      std::uint8_t echo = *response.echo;
      if (ch == radio::REQUEST_START && replies_ < kSpoiltReplies && input_.byte() % 16 == 1) echo ^= 0x01;
      line.transmit(echo, at);
    }
    if (response.reply.empty()) return;
    std::string reply = response.reply;
    const std::string clean = reply;
    if (replies_++ < kSpoiltReplies) {
      const std::uint8_t fault = input_.byte();
      const std::uint8_t parameter = input_.byte();
      at += kDelayStep * input_.byte();
      if (own_bytes_) {
        reply.clear();
        for (int n = parameter % 64; n > 0; --n) reply += static_cast<char>(input_.byte());
      } else {
        switch (fault % 8) {
          case 1:
            reply.clear();
            break;
          case 2:
            reply.resize(parameter % reply.size());
            break;
          case 3:
            reply[parameter % reply.size()] = static_cast<char>(input_.byte() & 0x7F);
            break;
          case 4:
            if (!last_clean_.empty()) reply = last_clean_;
            break;
          case 5:
            for (int n = parameter % 32; n > 0; --n, at += line.char_time()) line.transmit('U', at);
            break;
          default:
            break;
        }
      }
    }
    last_clean_ = clean;
    for (const char c : reply) line.transmit(static_cast<std::uint8_t>(c), at);
  }
  void on_advance(MemorySerialLine&, Clock::Duration) override {}

 private:
  Input& input_;
  radiosim::RadioCore core_;
  bool own_bytes_;
  unsigned replies_ = 0;
  std::string last_clean_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Input input(data + 2, size - 2);
  radiosim::Memory memory = radiosim::builtin_image();
  for (std::size_t i = 0; i < memory.size(); ++i) memory[i] ^= static_cast<std::uint8_t>(data[1] + i * 31);
  FuzzedRadio radio(input, memory, data[0] % 2 == 1);

  platform::VirtualClock clock;
  platform::MemorySerialPorts ports(clock);
  ports.line(1).attach(&radio);
  radio::BusDriver driver(ports, clock, [] { return 1; });
  radio::SilentBusDisplay display;
  radio::BusProtocol bus(driver, display);
  codeplug::codeplug_image image{};
  radio::SilentProgress progress;
  radio::NoHistory history;
  const radio::BusStatus status = radio::upload(bus, image, progress, history).status;

  if (clock.monotonic() > std::chrono::hours(1)) std::abort();
  if (data[0] % 2 == 0 && status == 0 && !std::equal(image.begin(), image.end(), radio.memory().begin())) std::abort();
  return 0;
}
