#pragma once
// Radio data back into the image it was unpacked from. Only the bytes the radio data owns, the
// fixed bytes and the derived bytes are written; everything else stays as it was read.
#include "codeplug/image.h"
#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

// Also brings `data` in line with what was written: `image_size`, `talkback`, the paging
// tones when two-tone paging is off, the call masks and alerts without the advanced paging
// option, and `clock_shift` when channel 1's receive frequency has been entered.
void p_pack(codeplug_image& image, radio_data& data, const radio_header& header);

}  // namespace orvk20::codeplug
