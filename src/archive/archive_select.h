#pragma once
// The GET side of the archive: the archived radios' serial numbers, 40 to a
// page, found by typing a serial number or reading it from the radio.
#include <string>

#include "archive/archive_context.h"

namespace orvk20::archive {

// Sets file_name to the chosen radio's data file; leaves it as it was when
// nothing is chosen.
void archive_select_screen(ArchiveContext& ctx, std::string& file_name);

}  // namespace orvk20::archive
