#pragma once
// The second local oscillator choice that decides how a receive NCG code is
// written into the radio.
#include <cstdint>
#include <string_view>

#include "ui/ui.h"

namespace orvk20::screens {

struct OscillatorChoice {
  std::string_view first, second;
  int reference;  // 0: the first text, 1: the second
};
// The two oscillators of channel 1's receive frequency, in units of 100 Hz.
OscillatorChoice oscillator_choice(std::int32_t units);

// Asks which oscillator the radio has; true when it is not the reference
// one, which is the `rx_code_normal` the radio needs.
bool ask_second_lo(ui::Ui& ui, const OscillatorChoice& choice);

}  // namespace orvk20::screens
