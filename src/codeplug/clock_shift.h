#pragma once
// Whether a channel runs the reference clock shifted up by 350 ppm, so that no harmonic of it
// (every 1.944 MHz) falls on the receive or the injection frequency.

namespace orvk20::codeplug {

// The local oscillator's frequency for a receive frequency, both in Hz.
double injection_frequency(double rx_hz);

bool clock_shift_choice(double rx_hz);

}  // namespace orvk20::codeplug
