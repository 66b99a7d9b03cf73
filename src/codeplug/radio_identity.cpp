#include "codeplug/radio_identity.h"

#include <algorithm>

#include "codeplug/pack.h"
#include "codeplug/unpack.h"

namespace orvk20::codeplug {

bool blank_board_serial(std::string_view radio_serial) {
  return radio_serial.size() == kSerialLength && std::all_of(radio_serial.begin(), radio_serial.end(), [](char c) {
           return static_cast<unsigned char>(c) == 0xFF;
         });
}

bool identity_differs(std::string_view radio_serial, std::string_view codeplug_serial) {
  return radio_serial != codeplug_serial && !blank_board_serial(radio_serial);
}

std::string printable_serial(std::string_view serial) {
  std::string text(serial);
  for (char& c : text)
    if (c < 0x20 || c > 0x7E) c = '?';
  return text;
}

RadioCodeplug settings_onto_radio(const codeplug_image& radio_image, const radio_data& data,
                                  const radio_header& header) {
  RadioCodeplug out{data, header, radio_image};
  out.header.serial_number = image_serial_number(radio_image);
  std::copy_n(radio_image.begin() + offset::factory_bytes, out.data.factory_bytes.size(),
              out.data.factory_bytes.begin());
  for (std::size_t i = 0; i < kCarriedByteOffsets.size(); ++i)
    out.data.carried_bytes[i] = radio_image[kCarriedByteOffsets[i]];
  p_pack(out.image, out.data, out.header);
  return out;
}

}  // namespace orvk20::codeplug
