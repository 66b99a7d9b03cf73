#pragma once
// What the screens that enter DUAL-PAGE II tones share: the warning before a tone the decoder
// cannot take is refused, and the stepping through a code table by position.
#include "ui/ui.h"

namespace orvk20::screens {

void forbidden_decode_warning(ui::Ui& ui, int key_set);

// One step from `position` (from 1) in a table of `size` entries, wrapping at both ends; a
// position below 1 stays where it is.
int step_table_position(int position, int size, bool up);

}  // namespace orvk20::screens
