/*
 * Decodes a raw image into editable radio data, field by field, putting defaults in place of
 * values it cannot use. The serial number is checked before anything is written. After that the
 * order matters: the mode byte yields the talk-back flags that the timers depend on, the option
 * and mode flags steer the paging fallback, and squelch codes are decoded before tones so that a
 * tone wins. The small helpers hold the default rules for single bytes.
 */
#include "codeplug/unpack.h"

#include <algorithm>
#include <cstdint>

#include "codeplug/acg.h"
#include "codeplug/models.h"
#include "codeplug/ncg.h"
#include "codeplug/options.h"
#include "codeplug/paging.h"
#include "codeplug/serial.h"
#include "codeplug/units.h"

namespace orvk20::codeplug {
namespace {

constexpr std::uint8_t kUnprogrammed = 0xFF;

struct TimeRule {
  std::int32_t unprogrammed, lowest, highest, out_of_range;
};

// The range test applies to the rounded time, not to the raw count. With the DTMF digit rule {200,
// 50, 1000, 200}, count 12 is 202 ms and rounds to 200, while count 1 is 17 ms, rounds to 0, falls
// below 50 and so becomes 200.
std::int32_t read_time(std::uint32_t count, bool unprogrammed, TimeRule rule) {
  if (unprogrammed) return rule.unprogrammed;
  const std::int32_t ms = count_to_ms(count);
  return ms < rule.lowest || ms > rule.highest ? rule.out_of_range : ms;
}

std::int32_t read_time(std::uint8_t byte, TimeRule rule) {
  return read_time(byte, byte == kUnprogrammed, rule);
}

// A talk-back radio takes any byte as seconds, with 0 and 0xFF giving 120. Other radios accept 0,
// 15, 30, 45 and 60, and anything else becomes 60. 0xFF is 255, a multiple of 15, so it is the
// upper bound that rejects it.
std::int16_t read_timer(std::uint8_t byte, bool talkback) {
  if (talkback) return byte == kUnprogrammed || byte == 0 ? 120 : byte;
  return byte % 15 == 0 && byte <= 60 ? byte : 60;
}

bool bit(std::uint8_t byte, int n) {
  return (byte >> n & 1) != 0;
}

std::int16_t zero_if_unprogrammed(std::uint8_t byte) {
  return byte == kUnprogrammed ? 0 : byte;
}

}  // namespace

std::int16_t aux_timer_seconds(std::uint8_t byte) {
  return byte == 0 ? 0 : 5;
}

std::string image_serial_number(const codeplug_image& image) {
  const auto first = image.begin() + offset::serial_number;
  return std::string(first, first + kSerialLength);
}

UnpackStatus p_unpk(const codeplug_image& image, radio_data& d, radio_header& header) {
  const std::string serial = image_serial_number(image);
  if (!serial_number_valid(serial)) return UnpackStatus::invalid_serial;

  std::copy_n(image.begin() + offset::factory_bytes, d.factory_bytes.size(), d.factory_bytes.begin());

  const std::uint8_t family = image[offset::model_family];
  // Family 4 is also stored as 0. The model lookup further down uses these corrected codes, not
  // the raw bytes.
  d.model_family = (family == 0 || family == 1 || family == 5 || family == 6) ? family : 0;
  const std::uint8_t variant = image[offset::model_variant];
  d.model_variant = variant < 8 ? variant : 0;
  for (std::size_t i = 0; i < kCarriedByteOffsets.size(); ++i) d.carried_bytes[i] = image[kCarriedByteOffsets[i]];

  const std::uint8_t options = voted_options(image);
  d.opt_advanced_paging = bit(options, 0);
  d.opt_dtmf_keypad = bit(options, 1);
  d.opt_reserved = bit(options, 2);
  d.opt_ptt_encoding = bit(options, 3);

  // An unprogrammed mode byte is read as 0x04: free_pair_clear is set, and the other busy and free
  // flags and talkback are off.
  const std::uint8_t mode = image[offset::mode_byte] == kUnprogrammed ? 0x04 : image[offset::mode_byte];
  d.busy_pair_clear = (mode & 0x06) == 0;
  d.busy_tone_radio = (mode & 0x06) == 0x06;
  d.free_pair_clear = (mode & 0x18) == 0;
  d.free_tone_radio = (mode & 0x18) == 0x18;
  d.talkback = bit(mode, 0);

  std::copy_n(image.begin() + offset::dtmf_ani_digits, d.dtmf_digits.size(), d.dtmf_digits.begin());
  d.dtmf_digit_ms = read_time(image[offset::dtmf_digit_time], {200, 50, 1000, 200});
  d.dtmf_gap_ms = read_time(image[offset::dtmf_gap_time], {50, 0, 1000, 50});
  const std::uint16_t repeater = get_word(image, offset::repeater_delay);
  // Here the blank mark is the whole word 0xFFFF, so a low byte of 0xFF alone is still a count. A
  // blank delay gives 0, one above 1000 ms gives 350.
  d.repeater_delay_ms = read_time(repeater, repeater == 0xFFFF, {0, 0, 1000, 350});

  // Needs the busy-tone and free-tone flags set from the mode byte above. It is not d.talkback,
  // which is only bit 0 of that byte.
  const bool talkback = talkback_radio(d);
  for (std::size_t i = 0; i < 4; ++i) {
    d.timer_seconds[i] = read_timer(image[offset::timer_seconds + i], talkback);
    d.timer_aux[i] = aux_timer_seconds(image[offset::timer_aux + i]);
  }
  for (std::size_t i = 0; i < 5; ++i)
    d.five_tone_ms[i] = read_time(image[offset::five_tone_times + i], {50, 50, 4200, 1000});
  d.five_tone_gap_ms = read_time(image[offset::five_tone_gap], {0, 0, 1000, 1000});

  d.ptt_monitor = bit(image[offset::keypad_byte], 1);
  const std::uint8_t ptt = image[offset::ptt_encode_byte];
  // Without this test an unprogrammed 0xFF would have all its bits set and switch on every PTT
  // encoder.
  const bool ptt_none = ptt == kUnprogrammed;
  d.ptt_five_tone = {!ptt_none && bit(ptt, 1), !ptt_none && bit(ptt, 2)};
  d.ptt_dtmf = {!ptt_none && bit(ptt, 5), !ptt_none && bit(ptt, 6)};

  for (std::size_t c = 0; c < 2; ++c) d.call_mask[c] = zero_if_unprogrammed(image[offset::call_mask_1 + c]);
  for (std::size_t i = 0; i < kCallAlertOffsets.size(); ++i)
    d.call_alert[i] = zero_if_unprogrammed(image[kCallAlertOffsets[i]]);

  const std::uint8_t shift = image[offset::clock_shift_byte];
  d.clock_shift = {bit(shift, 1), bit(shift, 2)};
  d.rx_code_normal = bit(image[offset::code_polarity_byte], 0);
  d.good_radio_alert = image[offset::good_radio_alert] != 0;
  d.rx_freq_changed = {false, false};

  header.serial_number = serial;

  // Slot 1 of each four-word array is channel 1.
  for (std::size_t c = 0; c < 2; ++c) {
    // A byte offset into an array of two-byte words: 2 for channel 1, 4 for channel 2.
    const std::size_t slot = 2 * (c + 1);
    d.tx_code[c] = ncg_decode(get_word(image, offset::tx_code_words + slot), false, false);
    d.rx_code[c] = ncg_decode(get_word(image, offset::rx_code_words + slot), true, d.rx_code_normal);
  }
  // Cleared only after the loop above, because decoding the receive codes needs the polarity as
  // stored.
  if (bit(image[offset::code_flags_byte], 2)) d.rx_code_normal = false;
  for (std::size_t c = 0; c < 2; ++c) {
    d.tx_squelch_type[c] = d.tx_code[c] > 0 ? kSquelchNcg : kSquelchCsq;
    d.rx_squelch_type[c] = d.rx_code[c] > 0 ? kSquelchNcg : kSquelchCsq;
  }

  for (std::size_t c = 0; c < 2; ++c) {
    const std::size_t slot = 2 * (c + 1);
    d.tx_tone[c] = acg_decode(get_word(image, offset::tx_tone_words + slot), AcgColumn::transmit);
    d.rx_tone[c] = acg_decode(get_word(image, offset::rx_tone_words + slot), AcgColumn::receive);
    // A tone overrides the squelch type set from the code, so a channel with both ends as
    // kSquelchAcg, though its decoded code stays in the data.
    if (d.tx_tone[c] > 0) d.tx_squelch_type[c] = kSquelchAcg;
    if (d.rx_tone[c] > 0) d.rx_squelch_type[c] = kSquelchAcg;
  }

  for (std::size_t n = 0; n < 3; ++n)
    d.paging_tone[n] = paging_decode(get_word(image, offset::paging_tone_words + 2 * n));
  d.dual_page_enabled =
      std::any_of(d.paging_tone.begin(), d.paging_tone.end(), [](std::int16_t tone) { return tone != 0; });
  // With no tone stored, A and B are preset to 288.5 and 2840.0 Hz while C stays 0. Paging then
  // counts as enabled only on a free-tone radio or with the advanced paging option, and that
  // option also blanks the two presets again.
  if (!d.dual_page_enabled) {
    d.paging_tone[0] = 2885;
    d.paging_tone[1] = 28400;
    if (d.free_tone_radio) d.dual_page_enabled = true;
    if (d.opt_advanced_paging) {
      d.dual_page_enabled = true;
      d.paging_tone[0] = d.paging_tone[1] = 0;
    }
  }

  for (std::size_t i = 0; i < 5; ++i)
    d.five_tone_freq[i] = five_tone_decode(get_word(image, offset::five_tone_words + 2 * i));

  const auto model = model_number_of(d.model_family, d.model_variant);
  if (model) {
    d.band_lower_limit = model->codes.band_lower_limit;
    d.band_upper_limit = model->codes.band_upper_limit;
  }
  header.model_number = model ? std::string(model->model_number) : std::string();

  d.image_size = static_cast<std::int16_t>(kImageSize);
  return UnpackStatus::ok;
}

}  // namespace orvk20::codeplug
