#pragma once
// The unpacked, editable codeplug and the per-radio header. Per-channel arrays hold channel 1
// first; zero in a tone, code or frequency means blank.
#include <array>
#include <cstdint>
#include <string>

namespace orvk20::codeplug {

// `rx_squelch_type` / `tx_squelch_type` values.
inline constexpr std::int16_t kSquelchCsq = 0;
inline constexpr std::int16_t kSquelchAcg = 1;
inline constexpr std::int16_t kSquelchNcg = 2;

// `call_alert` positions and `call_mask` bits.
enum CallType { kCallAB, kCallAC, kCallCB, kCallCA, kCallB, kCallC };
inline constexpr std::int16_t kMaskAC = 0x01, kMaskAB = 0x02, kMaskCB = 0x04, kMaskC = 0x08, kMaskB = 0x10,
                              kMaskCA = 0x20;

struct radio_data {
  std::int16_t image_size = 0;
  bool good_radio_alert = false;
  bool dual_page_enabled = false;
  std::int16_t band_lower_limit = 0;  // tenths of MHz
  std::int16_t band_upper_limit = 0;
  std::int16_t model_family = 0;
  std::int16_t model_variant = 0;
  std::array<std::int16_t, 4> carried_bytes{};
  bool opt_advanced_paging = false;
  bool opt_dtmf_keypad = false;
  bool opt_reserved = false;
  bool opt_ptt_encoding = false;
  std::array<std::int32_t, 10> dtmf_digits{};  // character codes; 0, 32 or 255 = no digit
  std::int32_t dtmf_digit_ms = 0;
  std::int32_t dtmf_gap_ms = 0;
  std::int32_t repeater_delay_ms = 0;
  std::array<std::int16_t, 4> timer_seconds{};
  std::array<std::int16_t, 4> timer_aux{};
  bool talkback = false;
  bool busy_pair_clear = false;
  bool busy_tone_radio = false;
  bool free_pair_clear = false;
  bool free_tone_radio = false;
  std::array<std::int32_t, 5> five_tone_freq{};  // tenths of Hz
  std::array<std::int32_t, 5> five_tone_ms{};
  std::int32_t five_tone_gap_ms = 0;
  bool ptt_monitor = false;
  std::array<bool, 2> ptt_dtmf{};
  std::array<bool, 2> ptt_five_tone{};
  std::array<std::int16_t, 3> paging_tone{};  // A, B, C in tenths of Hz
  std::array<std::int16_t, 2> call_mask{};
  std::array<std::int16_t, 6> call_alert{};  // indexed by CallType
  std::array<bool, 2> clock_shift{};
  std::array<std::int16_t, 2> rx_squelch_type{};
  std::array<std::int16_t, 2> tx_squelch_type{};
  std::array<std::int16_t, 2> rx_tone{};  // tenths of Hz
  std::array<std::int16_t, 2> tx_tone{};
  std::array<std::int16_t, 2> rx_code{};  // octal digits read as decimal
  std::array<std::int16_t, 2> tx_code{};
  std::array<bool, 2> rx_freq_changed{};
  std::array<std::int16_t, 16> factory_bytes{};
  bool rx_code_normal = false;

  bool operator==(const radio_data&) const = default;
};

struct radio_header {
  std::string serial_number;            // at most 10 characters
  std::string model_number;             // at most 12 characters
  std::array<float, 2> rx_frequency{};  // kHz

  bool operator==(const radio_header&) const = default;
};

// Busy-tone and free-tone radios are the talk-back radios; the mode byte's bit 0 is not asked.
inline bool talkback_radio(const radio_data& d) {
  return d.busy_tone_radio || d.free_tone_radio;
}

}  // namespace orvk20::codeplug
