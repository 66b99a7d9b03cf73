#pragma once
// What makes a radio itself: its serial number, the bytes set at the factory
// and every byte that packing carries or leaves alone. When one codeplug's
// settings go into another radio, these stay the radio's own.
#include <string>
#include <string_view>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

// A radio whose ten serial-number bytes were never programmed (all 0xFF)
// has no identity yet and may take any codeplug's.
bool blank_board_serial(std::string_view radio_serial);

// True when writing a codeplug whose serial number is `codeplug_serial` would
// give the radio answering `radio_serial` another radio's identity.
bool identity_differs(std::string_view radio_serial, std::string_view codeplug_serial);

// Serial-number bytes as a person can read them: an unprintable byte as "?".
std::string printable_serial(std::string_view serial);

// A codeplug and its radio header, as it stands for one radio.
struct RadioCodeplug {
  radio_data data;
  radio_header header;
  codeplug_image image;
};

// The settings of `data` (and the receive frequencies of `header`) packed onto
// `radio_image`, the image read from the radio: the serial number, factory
// bytes and carried bytes become the radio's, and every byte packing does not
// write stays as the radio had it. Gives the data and header as packed.
RadioCodeplug settings_onto_radio(const codeplug_image& radio_image, const radio_data& data,
                                  const radio_header& header);

}  // namespace orvk20::codeplug
