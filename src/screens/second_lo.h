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

// The text (0 or 1) that gives `rx_code_normal`.
int choice_giving(const OscillatorChoice& choice, bool rx_code_normal);

// Asks which oscillator the radio has, starting at text `initial` (0 or 1);
// true when it is not the reference one, which is the `rx_code_normal` the
// radio needs.
bool ask_second_lo(ui::Ui& ui, const OscillatorChoice& choice, int initial);

}  // namespace orvk20::screens
