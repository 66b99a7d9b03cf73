#pragma once
// Image into radio data. Missing or out-of-range values become fixed defaults; only an invalid
// serial number refuses the image.
#include <cstdint>
#include <string>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

enum class UnpackStatus { ok, invalid_serial };

// On invalid_serial nothing is changed. Otherwise `data` and the serial and model number of
// `header` hold the image's radio; the frequencies are not touched.
UnpackStatus p_unpk(const codeplug_image& image, radio_data& data, radio_header& header);

// An auxiliary timer byte in seconds: 0 or 5, and 5 for anything else.
std::int16_t aux_timer_seconds(std::uint8_t byte);

// The ten serial-number characters of the image, as stored.
std::string image_serial_number(const codeplug_image& image);

}  // namespace orvk20::codeplug
