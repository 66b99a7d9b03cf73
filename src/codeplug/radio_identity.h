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

// The codeplug of `data` and `header`, packed onto `codeplug`, the image they
// came from, given the identity of the radio that `radio_image` was read from:
// its serial number, factory bytes and carried bytes, and every byte that
// packing never writes (the preserved ranges), so that all of the radio's own
// stays its own and all of the codeplug's settings, blanks too, are the
// codeplug's. Gives the data and header as packed.
RadioCodeplug settings_onto_radio(const codeplug_image& radio_image, const codeplug_image& codeplug,
                                  const radio_data& data, const radio_header& header);

}  // namespace orvk20::codeplug
