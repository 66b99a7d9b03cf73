#pragma once
// READ and PROGRAM on the screen, and the callers' side of unpacking and
// packing that READ, PROGRAM, GET and SAVE share.
#include <cstdint>

#include "codeplug/image.h"
#include "radio/block_transfer.h"
#include "radio/transfer_context.h"

namespace orvk20::radio {

// The GET/SAVE label sets: the menu's own, and the blank set of READ and PROGRAM.
inline constexpr int kGetSaveKeys = 2;
inline constexpr int kTransferKeys = 5;

// Reads the radio into `image` and unpacks it; `status` is the menu's status word.
void read_codeplug(TransferContext& ctx, codeplug::codeplug_image& image, std::int16_t& status);

// Checks the radio against the radio data, then writes `image` into it.
void program_codeplug(TransferContext& ctx, const codeplug::codeplug_image& image, std::int16_t& status, bool& written,
                      ProgramOutcome& outcome);

// "Decoding Codeplug Data. Please Wait." and the unpacking with its pauses; the
// codeplug becomes loaded and `image` the base of later packing. An image with
// an invalid serial number ends the run.
void unpack_into_session(TransferContext& ctx, const codeplug::codeplug_image& image);

// The same message and pauses around packing the radio data into `image`, which
// holds the base image.
void pack_from_session(TransferContext& ctx, codeplug::codeplug_image& image);

}  // namespace orvk20::radio
