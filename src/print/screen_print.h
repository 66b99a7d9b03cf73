#pragma once
// F5 PRINT SCREEN: the 15 rows of 78 cells of the current window as plain
// text under the standard header.
#include <cstdint>

#include "print/print_job.h"

namespace orvk20::print {

// The character a screen cell prints as: line drawing becomes - + I, the
// shaded block X, other graphics ".", and control codes a blank.
std::uint8_t printable(std::uint8_t screen_code);

void prntscrn(PrintContext& print, bool with_radio_lines, bool first_on_sheet, bool last_on_sheet, int sheet,
              int sheets, int key_set);

}  // namespace orvk20::print
