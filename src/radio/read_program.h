#pragma once
// READ and PROGRAM on the screen, and the callers' side of unpacking and
// packing that READ, PROGRAM, GET and SAVE share.
#include <cstdint>
#include <string>

#include "codeplug/image.h"
#include "radio/bus/block_transfer.h"
#include "radio/transfer_context.h"

namespace orvk20::radio {

// Reads the radio into `image` and unpacks it; `status` is the menu's status word.
void read_codeplug(TransferContext& ctx, codeplug::codeplug_image& image, std::int16_t& status);

// The error number of a PROGRAM the technician aborted because the radio's
// serial number is not the codeplug's.
inline constexpr std::int16_t kSerialMismatchError = 30;

struct ProgramResult {
  std::int16_t status = 0;  // for the error pop-up
  bool written = false;     // every block, without a bus error
  ProgramOutcome outcome = ProgramOutcome::untouched;
  platform::Outcome history;  // failed, and why, when a HISTORY copy is missing
};

// Checks the radio against the radio data and its serial number against the
// image's, then writes `image` into it. When the technician keeps the radio's
// identity, the radio is read and the session becomes that radio with the
// codeplug's settings, which are what is written.
ProgramResult program_codeplug(TransferContext& ctx, const codeplug::codeplug_image& image);

// "History Copy Not Kept:" and why, in the status area, where the menu leaves it; nothing when
// the copy was kept. After the sub-screen of the transfer is left.
void history_not_kept(ui::Ui& ui, const platform::Outcome& history);

// In the status area after the sub-screen of PROGRAM is left: a radio programmed and
// restarted says so, and why its HISTORY copy is missing if it is.
void program_status(ui::Ui& ui, const ProgramResult& result);

// "Decoding Codeplug Data. Please Wait." for a second, then the unpacking; the
// codeplug becomes loaded and `image` the base of later packing. An image with
// an invalid serial number ends the run.
void unpack_into_session(TransferContext& ctx, const codeplug::codeplug_image& image);

// The same message and pause, then the packing of the radio data into `image`, which
// holds the base image.
void pack_from_session(TransferContext& ctx, codeplug::codeplug_image& image);

}  // namespace orvk20::radio
