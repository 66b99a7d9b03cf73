/*
 * Holds the one map of the image that reading and writing code share, so a position changed here
 * moves for both. get_word and put_word build words by shifting, which gives the same bytes on any
 * host. Neither checks its position, which must be at most 510 for the second byte to lie inside
 * the image.
 */
#pragma once
// The 512-byte codeplug as the radio holds it: byte positions and big-endian words.
#include <array>
#include <cstddef>
#include <cstdint>

namespace orvk20::codeplug {

inline constexpr std::size_t kImageSize = 512;
using codeplug_image = std::array<std::uint8_t, kImageSize>;

// Transfer block sizes of reading from and programming into the radio.
inline constexpr std::size_t kReadBlockSize = 8;
inline constexpr std::size_t kProgramBlockSize = 16;
// An image is 64 read blocks or 32 program blocks, with no partial block at the end.
static_assert(kImageSize % kReadBlockSize == 0 && kImageSize % kProgramBlockSize == 0);

// Offsets of the named fields. Four-slot word arrays: slot 1 is channel 1, slot 2 channel 2.
namespace offset {
inline constexpr std::size_t factory_bytes = 0x000;
// A slot takes two bytes, so channel 2 is at the base plus 2, here 0x012, and the four slots end
// right before rx_tone_words.
inline constexpr std::size_t tx_tone_words = 0x010;
inline constexpr std::size_t rx_tone_words = 0x018;
inline constexpr std::size_t tx_code_words = 0x020;
inline constexpr std::size_t code_polarity_byte = 0x028;
inline constexpr std::size_t rx_code_words = 0x02C;
inline constexpr std::size_t code_flags_byte = 0x034;
inline constexpr std::size_t option_byte_1 = 0x038;
inline constexpr std::size_t dtmf_ani_digits = 0x039;
inline constexpr std::size_t dtmf_digit_time = 0x043;
inline constexpr std::size_t dtmf_gap_time = 0x044;
inline constexpr std::size_t repeater_delay = 0x055;
inline constexpr std::size_t timer_seconds = 0x057;
inline constexpr std::size_t timer_aux = 0x05B;
inline constexpr std::size_t alert_steps = 0x05F;
inline constexpr std::size_t good_radio_alert = 0x062;
inline constexpr std::size_t mode_byte = 0x0B9;
// Five words fill 0x0BA to 0x0C3 and five single bytes fill 0x0C4 to 0x0C8, up to the gap byte.
inline constexpr std::size_t five_tone_words = 0x0BA;
inline constexpr std::size_t five_tone_times = 0x0C4;
inline constexpr std::size_t five_tone_gap = 0x0C9;
inline constexpr std::size_t keypad_pair = 0x0CA;
inline constexpr std::size_t keypad_byte = 0x0CC;
inline constexpr std::size_t ptt_encode_byte = 0x0D1;
// From here to option_byte_2 the positions lie between the two ranges p_cksum adds, so changing
// them leaves the checksum as it was.
inline constexpr std::size_t maker_notice = 0x0D6;
inline constexpr std::size_t serial_number = 0x0EA;
inline constexpr std::size_t model_family = 0x0F6;
inline constexpr std::size_t model_variant = 0x0F7;
inline constexpr std::size_t option_byte_2 = 0x0FD;
inline constexpr std::size_t paging_tone_words = 0x102;
inline constexpr std::size_t paging_filter_a = 0x108;
inline constexpr std::size_t paging_filter_b = 0x10B;
inline constexpr std::size_t paging_tone_count = 0x112;
inline constexpr std::size_t paging_filter_c = 0x114;
inline constexpr std::size_t call_mask_1 = 0x123;
inline constexpr std::size_t clock_shift_byte = 0x131;
inline constexpr std::size_t option_byte_3 = 0x135;
inline constexpr std::size_t image_checksum = 0x1FF;
}  // namespace offset

inline constexpr std::array<std::size_t, 3> kOptionByteCopies = {offset::option_byte_1, offset::option_byte_2,
                                                                 offset::option_byte_3};
// The carried bytes 0x0F8, 0x0FB, 0x0FE, 0x0FF in `carried_bytes` order.
inline constexpr std::array<std::size_t, 4> kCarriedByteOffsets = {0x0F8, 0x0FB, 0x0FE, 0x0FF};
// Where each `call_alert` (AB, AC, CB, CA, B, C) is stored.
inline constexpr std::array<std::size_t, 6> kCallAlertOffsets = {0x127, 0x126, 0x128, 0x12B, 0x12A, 0x129};
// The serial number fills 0x0EA to 0x0F3, as wide as the SERIAL field of the archive table.
inline constexpr std::size_t kSerialLength = 10;

// Bytes 0x0E 0x2B give 0x0E2B, or 3627, the transmit word of 67.0 Hz.
inline std::uint16_t get_word(const codeplug_image& image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] << 8 | image[at + 1]);
}

// Leaves the checksum alone; set_image_checksum has to run after the last change.
inline void put_word(codeplug_image& image, std::size_t at, std::uint16_t word) {
  image[at] = static_cast<std::uint8_t>(word >> 8);
  image[at + 1] = static_cast<std::uint8_t>(word);
}

}  // namespace orvk20::codeplug
