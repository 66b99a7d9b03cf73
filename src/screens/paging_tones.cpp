/*
 * Shows the warning for decode tones that are not allowed and steps a table position, wrapping at
 * its ends.
 */
#include "screens/paging_tones.h"

#include "ui/popwarn.h"

namespace orvk20::screens {

void forbidden_decode_warning(ui::Ui& ui, int key_set) {
  ui::popwarn(ui, "The Frequency Entered Is An Invalid", "Decode Frequency. The Following ranges",
              "Are NOT allowed: 856.1-858.1 Hz,", "1199.0-1201.0 Hz and 1993.5-2006.6 Hz.", ui::kPopwarnContinue,
              key_set);
}

// A position past the end is caught too: with size 30, 31 goes UP to 1 and DOWN to 30.
int step_table_position(int position, int size, bool up) {
  if (position < 1) return position;
  if (up) return position >= size ? 1 : position + 1;
  return position <= 1 ? size : position - 1;
}

}  // namespace orvk20::screens
