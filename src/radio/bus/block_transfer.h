#pragma once
// The codeplug transfers over the bus without a screen: the 64 block reads, the
// compatibility check and the 32 block writes. The service program and the
// command-line tool show their progress each in their own way.
#include <cstdint>
#include <string>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"
#include "radio/bus/bus_protocol.h"
#include "radio/bus/history.h"

namespace orvk20::radio {

class TransferProgress {
 public:
  virtual ~TransferProgress() = default;
  // Block `block` (from 1) of `total` is about to cross the wire / has crossed it.
  virtual void before_block(int block, int total) = 0;
  virtual void after_block(int block, int total) = 0;
};

// Shows nothing: for the benchmarks, the tests and the fuzz targets.
class SilentProgress final : public TransferProgress {
 public:
  void before_block(int, int) override {}
  void after_block(int, int) override {}
};

inline constexpr int kReadBlocks = static_cast<int>(codeplug::kImageSize / codeplug::kReadBlockSize);
inline constexpr int kProgramBlocks = static_cast<int>(codeplug::kImageSize / codeplug::kProgramBlockSize);

// How a transfer ended: the bus status of its blocks, the radio's answer to the
// reset that closed it (kBusOk when none was sent), and whether its image was
// kept in HISTORY (done when none was to be kept).
struct TransferEnd {
  BusStatus status = kBusOk;
  BusStatus reset = kBusOk;
  platform::Outcome history;
};

// Reads the radio's codeplug into `image`, then resets the radio whatever happened.
// On a failure `image` holds the blocks up to the failed one. A whole image is
// kept in `history`, whatever its serial number.
TransferEnd upload(BusProtocol& bus, codeplug::codeplug_image& image, TransferProgress& progress, History& history);

// What the radio holds against what the radio data expects.
struct Compatibility {
  BusStatus status = 0;            // a failed read of the radio's bytes; then nothing else is known
  std::uint8_t model_family = 0;   // radio address 0xB6F6
  std::uint8_t model_variant = 0;  // 0xB6F7
  std::uint8_t options = 0;        // the voted option byte, as unpacking reads it
  bool variant_ok = false;
  bool family_ok = false;
  bool options_ok = false;
  bool ok() const { return status == 0 && variant_ok && family_ok && options_ok; }
};

Compatibility check_compatibility(BusProtocol& bus, const codeplug::radio_data& data);

// The radio's serial number, as its ten bytes hold it, in one short read on the
// connection that check_compatibility left open (the radio stopped, at the slow
// speed). The radio stays stopped.
BusRead<std::string> read_serial_number(BusProtocol& bus);

// Writes the image in 32 blocks over a programming connection. On success the radio
// is reset and the image kept in `history`; after a failed block it stays stopped.
TransferEnd download(BusProtocol& bus, const codeplug::codeplug_image& image, TransferProgress& progress,
                     History& history);

// What a PROGRAM left in the radio.
enum class ProgramOutcome {
  untouched,          // nothing was written: refused, or failed before the first block
  programmed,         // all blocks written and the radio restarted
  not_restarted,      // all blocks written, but the radio never answered its reset
  partly_programmed,  // some blocks written, then a failure: part new, part old, and stopped
};

// From how download ended and the last block it sent (as its progress saw it).
ProgramOutcome program_outcome(TransferEnd end, int last_block);
// The blocks the radio took.
int blocks_written(BusStatus status, int last_block);

}  // namespace orvk20::radio
