#pragma once
// The numbered error pop-up of the radio and archive actions.
#include <cstdint>
#include <string_view>

#include "ui/ui.h"

namespace orvk20::ui {

// The cause shown under "Error Number   N Has Occurred:".
std::string_view error_cause(std::int16_t number);

// Nothing is shown for a negative number; otherwise waits for F2.
void show_error_number(Ui& ui, std::int16_t number, int key_set);

}  // namespace orvk20::ui
