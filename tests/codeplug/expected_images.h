#pragma once
// Images as packing must leave them, written out byte by byte from the byte map, so that the
// tests of packing, of the tool and of the samples do not take their expectation from the packer.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "codeplug/image.h"

namespace orvk20::codeplug::testing {

inline void put_bytes(codeplug_image& image, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) image[at++] = b;
}

inline void put_text(codeplug_image& image, std::size_t at, std::string_view text) {
  for (char c : text) image[at++] = static_cast<std::uint8_t>(c);
}

// The checksum by another road than the packer's: every byte before it, less the uncovered
// 0x0D2-0x0FF.
inline std::uint8_t checksum_by_subtraction(const codeplug_image& image) {
  unsigned total = 0;
  for (std::size_t at = 0; at < 0x1FF; ++at) total += image[at];
  for (std::size_t at = 0x0D2; at < 0x100; ++at) total -= image[at];
  return static_cast<std::uint8_t>(total);
}

// The fixed alert steps 1-8, with the good radio alert on.
inline void put_alert_steps(codeplug_image& image) {
  put_bytes(image, 0x05F,
            {0x02, 0x4D, 0x00, 0x3B, 0x01, 0x00, 0x03, 0xCC, 0xFF, 0xFE, 0x01, 0x00, 0x03, 0xCC, 0x01, 0x29,
             0x03, 0x3D, 0x07, 0x98, 0x00, 0xB2, 0x06, 0x06, 0x03, 0xCC, 0xFF, 0xFE, 0x01, 0x00, 0x01, 0xE6,
             0xFF, 0xFE, 0x01, 0x00, 0x01, 0x99, 0xFF, 0xFE, 0x08, 0x04, 0x01, 0x99, 0xFF, 0xFE, 0x11, 0x08});
}

// An image of all 0xFF but the serial number 2731234ABC, unpacked and packed: family 0 variant 0,
// no options, a conventional radio, every squelch CSQ, all three paging tones 2840.0 Hz.
inline codeplug_image packed_unprogrammed_image() {
  codeplug_image p;
  p.fill(0xFF);
  put_bytes(p, 0x010, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF});  // transmit tones, slots 1 and 2 cleared
  put_bytes(p, 0x018, {0x0A, 0x8E, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x8E});  // receive tones and their filler
  put_bytes(p, 0x020, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF});  // transmit codes
  p[0x028] = 0xFE;                                                        // the code flag clears the polarity
  put_bytes(p, 0x02C, {0, 0, 0, 0, 0, 0, 0, 0});                          // receive codes
  put_bytes(p, 0x034, {0x00, 0x00, 0x01, 0x00, 0x00});                    // fixed, then no options
  put_bytes(p, 0x043, {0x0C, 0x03});                                      // 200 ms is 11.87 counts, 50 ms 2.97
  put_bytes(p, 0x057, {60, 60, 60, 60});  // timers; the auxiliary ones already read as 5 s
  put_alert_steps(p);
  p[0x0B9] = 0x44;                                            // conventional, busy pair mixed, free pair clear
  put_bytes(p, 0x0C4, {0x03, 0x03, 0x03, 0x03, 0x03, 0x00});  // 5-tone times of 50 ms, no delay
  put_bytes(p, 0x0CA, {0x00, 0x01, 0x02, 0xAA, 0x55, 0xAA, 0x40, 0x00});  // PTT monitor on, no encoding
  put_text(p, 0x0D6, "(C) KAVENTRA 1993  ");
  p[0x0E9] = 0x00;
  put_text(p, 0x0EA, "2731234ABC");
  put_bytes(p, 0x0F6, {0x00, 0x00, 0xFF, 0x4F, 0x00, 0xFF, 0x00, 0x00});
  put_bytes(p, 0x100, {0x01, 0x44, 0x79, 0x2C, 0x79, 0x2C, 0x79, 0x2C});  // 2840.0 Hz is word 31020
  put_bytes(p, 0x108, {0x0F, 0x0F, 0x0F, 0x00, 0x1E, 0x00, 0x1E, 0x00, 0x1E, 0x00, 0x06, 0x3A});
  put_bytes(p, 0x114, {0x02, 0x06, 0x02, 0x06, 0x02, 0x06, 0xF0, 0x70, 0x0F, 0x0F, 0x0F, 0x03, 0x03, 0x03});
  put_bytes(p, 0x122, {0x00, 0x00, 0x00, 0x00});              // call masks 0
  put_bytes(p, 0x126, {0x00, 0x07, 0x00, 0x06, 0x06, 0x00});  // alerts AC, AB, CB, C, B, CA
  put_bytes(p, 0x12C, {0x75, 0x00, 0xEF});
  put_bytes(p, 0x130, {0x10, 0x06, 0xFF, 0x00, 0x00, 0x00});  // clock shift on both channels
  // 0x000-0x0D1 add up to 241 and 0x100-0x1FE to 107 (mod 256).
  p[0x1FF] = 0x5C;
  return p;
}

}  // namespace orvk20::codeplug::testing
