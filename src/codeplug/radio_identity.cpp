/*
 * Puts one codeplug's settings onto another radio while that radio stays itself, and compares
 * serial numbers as raw bytes. settings_onto_radio works on copies: the radio's own values go into
 * the data and header first, packing writes them out, and the preserved ranges and checksum
 * follow.
 */
#include "codeplug/radio_identity.h"

#include <algorithm>
#include <utility>

#include "codeplug/checksum.h"
#include "codeplug/pack.h"
#include "codeplug/unpack.h"

namespace orvk20::codeplug {

namespace {
// The bytes packing never writes, first and last: slots 0 and 3 of the transmit
// tone and code words, and the preserved ranges.
constexpr std::pair<std::size_t, std::size_t> kPreservedRanges[] = {
    {0x010, 0x011}, {0x016, 0x017}, {0x020, 0x021}, {0x026, 0x027}, {0x029, 0x02B}, {0x045, 0x054},
    {0x08F, 0x0B8}, {0x0D2, 0x0D5}, {0x0F4, 0x0F5}, {0x12F, 0x12F}, {0x136, 0x1FE}};
}  // namespace

bool blank_board_serial(std::string_view radio_serial) {
  // The length test is needed because all_of is true for an empty string, which would otherwise
  // pass as a blank board.
  return radio_serial.size() == kSerialLength && std::all_of(radio_serial.begin(), radio_serial.end(), [](char c) {
           return static_cast<unsigned char>(c) == 0xFF;
         });
}

bool identity_differs(std::string_view radio_serial, std::string_view codeplug_serial) {
  return radio_serial != codeplug_serial && !blank_board_serial(radio_serial);
}

std::string printable_serial(std::string_view serial) {
  std::string text(serial);
  // Bytes from 0x80 up are caught either way: as negative values where char is signed, by the
  // upper bound where it is not.
  for (char& c : text)
    if (c < 0x20 || c > 0x7E) c = '?';
  return text;
}

RadioCodeplug settings_onto_radio(const codeplug_image& radio_image, const codeplug_image& codeplug,
                                  const radio_data& data, const radio_header& header) {
  RadioCodeplug out{data, header, codeplug};
  out.header.serial_number = image_serial_number(radio_image);
  std::copy_n(radio_image.begin() + offset::factory_bytes, out.data.factory_bytes.size(),
              out.data.factory_bytes.begin());
  for (std::size_t i = 0; i < kCarriedByteOffsets.size(); ++i)
    out.data.carried_bytes[i] = radio_image[kCarriedByteOffsets[i]];
  p_pack(out.image, out.data, out.header);
  for (const auto& [first, last] : kPreservedRanges)
    std::copy(radio_image.begin() + first, radio_image.begin() + last + 1, out.image.begin() + first);
  // Must stay last, because the copied ranges change the image after packing.
  set_image_checksum(out.image);
  return out;
}

}  // namespace orvk20::codeplug
