/*
 * Moves a codeplug image to or from the radio block by block, on top of the bus protocol's
 * connect, read, write and disconnect calls. Progress is told before and after each block, a
 * failed one included, and program_outcome counts on that. upload resets the radio however the
 * reads ended, while download does so only after the last block succeeded. check_compatibility
 * leaves the radio stopped on a slow line, the state read_serial_number needs.
 */
#include "radio/bus/block_transfer.h"

#include <algorithm>

#include "codeplug/models.h"

namespace orvk20::radio {

namespace {
bool same_bit(std::uint8_t options, int bit, bool flag) {
  return ((options & (1u << bit)) != 0) == flag;
}
}  // namespace

TransferEnd upload(BusProtocol& bus, codeplug::codeplug_image& image, TransferProgress& progress, History& history) {
  // The first block is asked for even when the connection failed: the radio may
  // still answer, and the technician sees the transfer begin.
  bus.bus_connect_for_read();
  BusStatus status = kBusOk;
  std::size_t offset = 0;
  do {
    const int block = static_cast<int>(offset / codeplug::kReadBlockSize) + 1;
    progress.before_block(block, kReadBlocks);
    status = bus.bus_read_memory(static_cast<std::uint16_t>(offset),
                                 std::span(image).subspan(offset, codeplug::kReadBlockSize));
    progress.after_block(block, kReadBlocks);
    offset += codeplug::kReadBlockSize;
  } while (status == kBusOk && offset < image.size());
  // The reset is sent after a failed block too, so that the radio is not left stopped by a read.
  TransferEnd end{status, bus.bus_disconnect()};
  if (status == kBusOk) end.history = history.keep(image, kHistoryRead);
  return end;
}

// After a failed read the three ok flags keep their false defaults, and the bytes not yet read
// stay 0.
Compatibility check_compatibility(BusProtocol& bus, const codeplug::radio_data& data) {
  Compatibility c;
  // Each read opens its own connection and stops the radio; a failed one ends the check.
  const BusRead<std::uint8_t> variant = bus.read_radio_model_bytes(2);
  c.model_variant = variant.value;
  if ((c.status = variant.status) != 0) return c;
  const BusRead<std::uint8_t> family = bus.read_radio_model_bytes(1);
  c.model_family = family.value;
  if ((c.status = family.status) != 0) return c;
  const BusRead<std::uint8_t> options = bus.read_radio_options();
  c.options = options.value;
  if ((c.status = options.status) != 0) return c;

  // A blank board takes any model.
  c.variant_ok = c.model_variant == data.model_variant || codeplug::blank_board_family(c.model_family);
  c.family_ok = c.model_family == data.model_family || codeplug::blank_board_family(c.model_family);
  // Bits 0, 1 and 3 must match in both directions: an option the radio has and the data lacks
  // fails as well. Bit 2 is not compared.
  c.options_ok = same_bit(c.options, 0, data.opt_advanced_paging) && same_bit(c.options, 1, data.opt_dtmf_keypad) &&
                 same_bit(c.options, 3, data.opt_ptt_encoding);
  return c;
}

BusRead<std::string> read_serial_number(BusProtocol& bus) {
  std::array<std::uint8_t, codeplug::kSerialLength> bytes{};
  // bus_read_memory shows no error of its own, so the status is shown here. The returned text
  // means something only when the status is 0.
  const BusStatus status = bus.bus_read_memory(static_cast<std::uint16_t>(codeplug::offset::serial_number), bytes);
  bus.show_bus_error(status);
  return {status, std::string(bytes.begin(), bytes.end())};
}

TransferEnd download(BusProtocol& bus, const codeplug::codeplug_image& image, TransferProgress& progress,
                     History& history) {
  BusStatus status = bus.bus_connect_for_write();
  // A failed connection skips the loop, so no block is sent and progress is not called.
  for (std::size_t offset = 0; status == 0 && offset < image.size(); offset += codeplug::kProgramBlockSize) {
    const int block = static_cast<int>(offset / codeplug::kProgramBlockSize) + 1;
    progress.before_block(block, kProgramBlocks);
    status = bus.bus_write_memory(static_cast<std::uint16_t>(offset),
                                  std::span(image).subspan(offset, codeplug::kProgramBlockSize));
    progress.after_block(block, kProgramBlocks);
  }
  // Returning before bus_disconnect leaves a partly written radio stopped instead of restarting it
  // on a mixed image.
  if (status != kBusOk) return {status};
  TransferEnd end{status, bus.bus_disconnect()};
  // The blocks are in the radio even if the reset after them failed.
  end.history = history.keep(image, kHistoryProgram);
  return end;
}

// A failure in block 5 gives 4. A failed connection with last_block 0 would give -1, which max
// turns into 0.
int blocks_written(BusStatus status, int last_block) {
  // The block that failed is the last one sent.
  return status == 0 ? last_block : std::max(0, last_block - 1);
}

// The block count is tested first, so a failure in block 1 is untouched, not partly_programmed. A
// failure in block 5 is partly_programmed.
ProgramOutcome program_outcome(TransferEnd end, int last_block) {
  if (blocks_written(end.status, last_block) == 0) return ProgramOutcome::untouched;
  if (end.status != 0) return ProgramOutcome::partly_programmed;
  return end.reset == 0 ? ProgramOutcome::programmed : ProgramOutcome::not_restarted;
}

}  // namespace orvk20::radio
