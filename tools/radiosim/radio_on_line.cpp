/*
 * Joins a RadioCore to an in-memory line: received characters go in, echo and reply go back with
 * the same time. Any format but 7E1 counts as speed 0, which the radio ignores.
 */
#include "tools/radiosim/radio_on_line.h"

namespace orvk20::radiosim {

using platform::Clock;
using platform::MemorySerialLine;

void RadioOnLine::on_receive(MemorySerialLine& line, std::uint8_t ch, Clock::Duration at) {
  const auto& f = line.format();
  const bool readable = f.data_bits == 7 && f.parity == platform::Parity::even && f.stop_bits == 1;
  const auto response = core_.receive(ch, readable ? f.baud : 0);
  if (response.echo) line.transmit(*response.echo, at);
  for (const char c : response.reply) line.transmit(static_cast<std::uint8_t>(c), at);
}

void RadioOnLine::on_advance(MemorySerialLine& line, Clock::Duration until) {
  if (!core_.faults().busy_line) return;
  // Noise starts at the first advance, then follows one character time apart.
  if (!next_noise_) next_noise_ = until;
  for (; *next_noise_ <= until; *next_noise_ += line.char_time()) line.transmit('U', *next_noise_);
}

}  // namespace orvk20::radiosim
