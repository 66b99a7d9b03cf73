/*
 * Decides per channel by testing the receive frequency first, then the injection frequency derived
 * from it.
 */
#include "codeplug/clock_shift.h"

#include <cmath>

namespace orvk20::codeplug {
namespace {

constexpr double kHarmonicSpacing = 1944000.0;  // 7.776 MHz / 4
constexpr double kShift = 350e-6;
constexpr double kTolerance = 100e-6;
constexpr double kLowBandTop = 50e6;
constexpr double kUhfBottom = 403e6;

bool low_band(double hz) {
  return hz <= kLowBandTop;
}
bool uhf(double hz) {
  return hz >= kUhfBottom;
}

// Whether x, with half a channel either side, comes within tolerance of a harmonic.
bool hit(double spacing, double x, double channel_width) {
  const double d = spacing * kTolerance;
  const double q = x / spacing;
  const double n = std::trunc(q);
  if (q - n > 0.5) return x + channel_width / 2 >= (n + 1) * (spacing - d);
  return x - channel_width / 2 <= n * (spacing + d);
}

}  // namespace

double injection_frequency(double rx_hz) {
  if (low_band(rx_hz)) return rx_hz + 29.15e6;
  if (uhf(rx_hz)) return rx_hz - 90e6;
  return rx_hz > 150.8e6 ? rx_hz - 35.8e6 : rx_hz + 35.8e6;
}

bool clock_shift_choice(double rx_hz) {
  const double width = low_band(rx_hz) ? 20e3 : 25e3;
  if (hit(kHarmonicSpacing, rx_hz, width)) return true;
  if (!hit(kHarmonicSpacing, injection_frequency(rx_hz), width)) return false;
  // Only the injection frequency is hit here, so the shift is refused if it would move a harmonic
  // onto the receive frequency.
  return !hit(kHarmonicSpacing * (1 + kShift), rx_hz, width);
}

}  // namespace orvk20::codeplug
