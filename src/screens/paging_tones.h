#pragma once
// The checks on a typed DUAL-PAGE II tone shared by every screen that enters one, and the
// stepping through a code table by position. Tones in tenths of Hz.
#include <cstdint>

namespace orvk20::screens {

// Tones the paging decoder must not be set to: 856.1-858.1, 1199.0-1201.0 and 1993.5-2006.5 Hz.
bool forbidden_decode_tone(std::int32_t tenths);

// The paging tone range, 288.5-2840.0 Hz.
bool paging_tone_in_range(std::int32_t tenths);

// One step from `position` (from 1) in a table of `size` entries, wrapping at both ends; a
// position below 1 stays where it is.
int step_table_position(int position, int size, bool up);

}  // namespace orvk20::screens
