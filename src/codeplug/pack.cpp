/*
 * Turns the edited radio data into image bytes. p_pack runs once from top to bottom, writing plain
 * fields itself and leaving squelch, paging and call masks to helpers that share the image and the
 * data. Some steps change the data for later ones: the clock shift is chosen before its byte is
 * built, and paging tones are settled before the call masks that depend on them. The checksum
 * closes the pass, since it has to cover finished bytes.
 */
#include "codeplug/pack.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "codeplug/acg.h"
#include "codeplug/checksum.h"
#include "codeplug/clock_shift.h"
#include "codeplug/ncg.h"
#include "codeplug/options.h"
#include "codeplug/paging.h"
#include "codeplug/settings.h"
#include "codeplug/units.h"
#include "codeplug/unpack.h"

namespace orvk20::codeplug {
namespace {

constexpr std::uint8_t kUnprogrammed = 0xFF;
constexpr std::uint16_t kRxToneFiller = 0x0A8E;

// Eight steps of six bytes, copied back to back from offset::alert_steps, the same for every
// radio.
constexpr std::uint8_t kAlertSteps[8][6] = {
    {0x02, 0x4D, 0x00, 0x00, 0x01, 0x00}, {0x03, 0xCC, 0xFF, 0xFE, 0x01, 0x00}, {0x03, 0xCC, 0x01, 0x29, 0x03, 0x3D},
    {0x07, 0x98, 0x00, 0xB2, 0x06, 0x06}, {0x03, 0xCC, 0xFF, 0xFE, 0x01, 0x00}, {0x01, 0xE6, 0xFF, 0xFE, 0x01, 0x00},
    {0x01, 0x99, 0xFF, 0xFE, 0x08, 0x04}, {0x01, 0x99, 0xFF, 0xFE, 0x11, 0x08},
};
constexpr std::uint8_t kGoodRadioAlertOn = 0x3B;

struct FixedByte {
  std::uint16_t at;
  std::uint8_t byte;
};
constexpr FixedByte kFixedBytes[] = {
    {0x035, 0x00}, {0x036, 0x01}, {0x037, 0x00}, {0x0CD, 0xAA}, {0x0CE, 0x55}, {0x0CF, 0xAA}, {0x0D0, 0x40},
    {0x0F9, 0x4F}, {0x0FA, 0x00}, {0x0FC, 0x00}, {0x100, 0x01}, {0x101, 0x44}, {0x113, 0x3A}, {0x11A, 0xF0},
    {0x11B, 0x70}, {0x11C, 0x0F}, {0x11D, 0x0F}, {0x11E, 0x0F}, {0x11F, 0x03}, {0x120, 0x03}, {0x121, 0x03},
    {0x12C, 0x75}, {0x12D, 0x00}, {0x12E, 0xEF}, {0x130, 0x10}, {0x134, 0x00},
};

std::uint8_t low_byte(std::int64_t v) {
  return static_cast<std::uint8_t>(v);
}

std::uint8_t bits(std::initializer_list<std::pair<int, bool>> set) {
  std::uint8_t byte = 0;
  for (const auto& [n, on] : set)
    if (on) byte = static_cast<std::uint8_t>(byte | 1 << n);
  return byte;
}

// The stored count is rounded, and reading rounds to 50 ms again: 200 ms becomes 12, which is 202
// ms and reads back as 200. The longest time unpacking accepts, 4200 ms, gives 249 and still fits
// the byte.
void put_count(codeplug_image& image, std::size_t at, std::int32_t ms) {
  image[at] = low_byte(ms_to_count(ms));
}

// Both flags are cleared first, so channel 2 of a talk-back radio ends up false instead of keeping
// an old choice. The header holds kHz; the factor 1000 makes it Hz.
void choose_clock_shift(radio_data& d, const radio_header& h) {
  d.clock_shift = {false, false};
  const std::size_t channels = talkback_radio(d) ? 1 : 2;
  for (std::size_t c = 0; c < channels; ++c)
    d.clock_shift[c] = clock_shift_choice(static_cast<double>(h.rx_frequency[c]) * 1000.0);
}

// A pair keeps a clear state, becomes set on its kind of radio, and is mixed otherwise.
std::uint8_t mode_pair(bool radio, bool clear) {
  // Unpacking calls 0b01 mixed as well, so such a pair is written back as 0b10.
  return radio ? 0b11 : clear ? 0b00 : 0b10;
}

// The busy pair sits in bits 1-2 and the free pair in bits 3-4. A busy-tone radio with a mixed
// free pair gives 0x01 | 0x06 | 0x10 = 0x17.
std::uint8_t mode_byte(const radio_data& d) {
  const bool talkback = talkback_radio(d);
  return static_cast<std::uint8_t>((talkback ? 0x01 : 0x40) | mode_pair(d.busy_tone_radio, d.busy_pair_clear) << 1 |
                                   mode_pair(d.free_tone_radio, d.free_pair_clear) << 3);
}

// Clears first, then fills only what each channel's squelch type asks for, so a channel without
// squelch, or switched from tone to code, keeps no old word. Channel 1 is at byte 2 and channel 2
// at byte 4 of each array. The outer transmit slots, bytes 0 and 6, are not touched; the outer
// receive tone slots get the filler.
void put_squelch_words(codeplug_image& image, const radio_data& d) {
  for (std::size_t slot : {2u, 4u}) {
    put_word(image, offset::tx_tone_words + slot, 0);
    put_word(image, offset::tx_code_words + slot, 0);
  }
  for (std::size_t slot = 0; slot < 8; slot += 2) {
    put_word(image, offset::rx_tone_words + slot, 0);
    put_word(image, offset::rx_code_words + slot, 0);
  }
  put_word(image, offset::rx_tone_words, kRxToneFiller);
  put_word(image, offset::rx_tone_words + 6, kRxToneFiller);

  // A value with no word leaves the zero written above.
  const auto put = [&](std::size_t at, std::optional<std::uint16_t> word) {
    if (word) put_word(image, at, *word);
  };
  for (std::size_t c = 0; c < 2; ++c) {
    const std::size_t slot = 2 * (c + 1);
    if (d.rx_squelch_type[c] == kSquelchAcg)
      put(offset::rx_tone_words + slot, acg_encode(d.rx_tone[c], AcgColumn::receive));
    if (d.rx_squelch_type[c] == kSquelchNcg)
      put(offset::rx_code_words + slot, ncg_encode(d.rx_code[c], true, d.rx_code_normal));
  }
  for (std::size_t c = 0; c < 2; ++c) {
    const std::size_t slot = 2 * (c + 1);
    if (d.tx_squelch_type[c] == kSquelchAcg)
      put(offset::tx_tone_words + slot, acg_encode(d.tx_tone[c], AcgColumn::transmit));
    if (d.tx_squelch_type[c] == kSquelchNcg) put(offset::tx_code_words + slot, ncg_encode(d.tx_code[c], false, false));
  }
}

// Clears the tones in the data itself when two-tone paging is off, because standard_calls reads
// them afterwards. A blank tone still gets decoder settings, those of the band for 0; a tone
// outside the bands leaves the filter bytes as they were.
void put_paging(codeplug_image& image, radio_data& d) {
  if (!d.dual_page_enabled) d.paging_tone = {0, 0, 0};
  for (std::size_t n = 0; n < 3; ++n) {
    put_word(image, offset::paging_tone_words + 2 * n, paging_encode(d.paging_tone[n]));
    if (const auto settings = paging_decoder_settings(d.paging_tone[n])) {
      image[offset::paging_filter_a + n] = settings->filter_a;
      put_word(image, offset::paging_filter_b + 2 * n, settings->filter_b);
      image[offset::paging_filter_c + 2 * n] = settings->filter_c[0];
      image[offset::paging_filter_c + 2 * n + 1] = settings->filter_c[1];
    }
  }
  image[0x111] = 0x00;
  const bool all_three =
      std::all_of(d.paging_tone.begin(), d.paging_tone.end(), [](std::int16_t tone) { return tone != 0; });
  image[offset::paging_tone_count] = all_three ? 0x06 : 0x04;
}

// Without the advanced paging screens the radio decodes what its kind always decodes.
void standard_calls(radio_data& d) {
  if (!d.dual_page_enabled) d.call_mask = {0, 0};
  // Tone C decides the masks: blank gives 0x02 in the first mask only, equal to tone B gives 0x12
  // in both, and any other value gives 0x0A in both. Other radios keep their masks while two-tone
  // paging is on.
  if (d.free_tone_radio) {
    const std::int16_t tone_b = d.paging_tone[1], tone_c = d.paging_tone[2];
    if (tone_c == 0) {
      d.call_mask[0] = kMaskAB;
    } else {
      d.call_mask[0] = tone_b == tone_c ? kMaskAB | kMaskB : kMaskAB | kMaskC;
      d.call_mask[1] = d.call_mask[0];
    }
  }
  d.call_alert = {};
  d.call_alert[kCallAB] = 7;
  d.call_alert[kCallB] = 6;
  d.call_alert[kCallC] = 6;
}

}  // namespace

// The image must already hold the bytes read from the radio. Several steps keep or consult what is
// there: the auxiliary timers, zero 5-tone durations and 5-tone words that cannot be encoded.
void p_pack(codeplug_image& image, radio_data& d, const radio_header& h) {
  d.image_size = static_cast<std::int16_t>(kImageSize);
  // Without a newly entered frequency the flags unpacked from the image are written back
  // unchanged.
  if (d.rx_freq_changed[0]) choose_clock_shift(d, h);

  for (std::size_t i = 0; i < d.factory_bytes.size(); ++i)
    image[offset::factory_bytes + i] = low_byte(d.factory_bytes[i]);
  std::copy(kMakerNotice.begin(), kMakerNotice.end(), image.begin() + offset::maker_notice);
  image[offset::maker_notice + kMakerNotice.size()] = 0x00;

  image[offset::model_family] = low_byte(d.model_family);
  image[offset::model_variant] = low_byte(d.model_variant);
  for (std::size_t i = 0; i < kCarriedByteOffsets.size(); ++i)
    image[kCarriedByteOffsets[i]] = low_byte(d.carried_bytes[i]);

  for (std::size_t at : kOptionByteCopies) image[at] = option_byte(d);

  for (std::size_t i = 0; i < d.dtmf_digits.size(); ++i) {
    const std::int32_t digit = d.dtmf_digits[i];
    // 0, a space and 255 all end up as 0xFF.
    image[offset::dtmf_ani_digits + i] = digit == 0 || digit == ' ' ? kUnprogrammed : low_byte(digit);
  }
  // A zero duration is stored as unprogrammed, which unpacking reads as 200 ms.
  if (d.dtmf_digit_ms == 0)
    image[offset::dtmf_digit_time] = kUnprogrammed;
  else
    put_count(image, offset::dtmf_digit_time, d.dtmf_digit_ms);
  put_count(image, offset::dtmf_gap_time, d.dtmf_gap_ms);

  image[offset::ptt_encode_byte] =
      bits({{1, d.ptt_five_tone[0]}, {2, d.ptt_five_tone[1]}, {5, d.ptt_dtmf[0]}, {6, d.ptt_dtmf[1]}});

  // No delay is the word 0xFFFF, which unpacking maps to 0. Other delays have a zero first byte
  // and the count in the second.
  if (d.repeater_delay_ms == 0) {
    put_word(image, offset::repeater_delay, 0xFFFF);
  } else {
    image[offset::repeater_delay] = 0x00;
    put_count(image, offset::repeater_delay + 1, d.repeater_delay_ms);
  }

  for (std::size_t i = 0; i < 4; ++i) {
    image[offset::timer_seconds + i] = low_byte(d.timer_seconds[i]);
    // Carried: a byte that already reads as the value stays, so that a radio whose byte is 0x00
    // does not turn into 0xFF, and from there into 5 s, by being read and programmed back.
    std::uint8_t& aux = image[offset::timer_aux + i];
    if (aux_timer_seconds(aux) != d.timer_aux[i]) aux = d.timer_aux[i] == 0 ? kUnprogrammed : low_byte(d.timer_aux[i]);
  }

  for (std::size_t step = 0; step < 8; ++step)
    std::copy_n(kAlertSteps[step], 6, image.begin() + offset::alert_steps + 6 * step);
  image[offset::good_radio_alert] = d.good_radio_alert ? kGoodRadioAlertOn : 0x00;

  image[offset::mode_byte] = mode_byte(d);
  d.talkback = talkback_radio(d);

  // Four bytes follow from two flags. Busy-tone with keypad gives 02 51 FE 07, busy-tone alone 00
  // 01 00 07, and any other radio 00 01 FF 00.
  const bool busy_keypad = d.busy_tone_radio && d.opt_dtmf_keypad;
  image[offset::keypad_pair] = busy_keypad ? 0x02 : 0x00;
  image[offset::keypad_pair + 1] = busy_keypad ? 0x51 : 0x01;
  image[0x132] = busy_keypad ? 0xFE : d.busy_tone_radio ? 0x00 : 0xFF;
  image[0x133] = d.busy_tone_radio ? 0x07 : 0x00;

  image[offset::clock_shift_byte] = bits({{1, d.clock_shift[0]}, {2, d.clock_shift[1]}});
  // Bit 2 must be 0 here, or the next unpacking would clear rx_code_normal whatever the polarity
  // byte says.
  image[offset::code_flags_byte] = 0x00;
  image[offset::code_polarity_byte] = 0xFE | bits({{0, d.rx_code_normal}});
  // PTT monitor is not stored for a free-tone radio, so it reads back as off there.
  image[offset::keypad_byte] = bits({{0, d.opt_dtmf_keypad}, {1, d.ptt_monitor && !d.free_tone_radio}});

  // A zero duration leaves the image's byte alone.
  for (std::size_t i = 0; i < 5; ++i)
    if (d.five_tone_ms[i] != 0) put_count(image, offset::five_tone_times + i, d.five_tone_ms[i]);
  put_count(image, offset::five_tone_gap, d.five_tone_gap_ms);

  // A short serial number is padded with zero bytes, which serial_number_valid rejects when the
  // image is read again; a longer one is cut.
  for (std::size_t i = 0; i < kSerialLength; ++i)
    image[offset::serial_number + i] =
        i < h.serial_number.size() ? static_cast<std::uint8_t>(h.serial_number[i]) : 0x00;

  put_squelch_words(image, d);

  for (std::size_t i = 0; i < 5; ++i) {
    const std::size_t at = offset::five_tone_words + 2 * i;
    // A nonzero tone that cannot be encoded matches neither branch and keeps the old word.
    if (const auto word = five_tone_encode(d.five_tone_freq[i])) {
      put_word(image, at, *word);
    } else if (d.five_tone_freq[i] == 0 && five_tone_decode(get_word(image, at)) != 0) {
      // A tone blanked on the screen must stop sounding; a word that already
      // reads as blank (0xFFFF of an unprogrammed radio) is the radio's own.
      put_word(image, at, 0x0000);
    }
  }

  put_paging(image, d);

  // Has to follow put_paging, which may just have blanked the tones that the masks are derived
  // from.
  if (!d.opt_advanced_paging) standard_calls(d);
  image[0x122] = 0x00;
  image[offset::call_mask_1] = low_byte(d.call_mask[0]);
  image[offset::call_mask_1 + 1] = low_byte(d.call_mask[1]);
  image[0x125] = 0x00;
  for (std::size_t i = 0; i < kCallAlertOffsets.size(); ++i) image[kCallAlertOffsets[i]] = low_byte(d.call_alert[i]);

  for (const FixedByte& f : kFixedBytes) image[f.at] = f.byte;

  // Any byte written after this would not be covered by the checksum.
  set_image_checksum(image);
}

}  // namespace orvk20::codeplug
