#pragma once
// What each radio-data field may hold: ranges, allowed values, the band of the model and the
// tone and code tables, as the editors allow them. The CHANGE/VIEW screens and the command-line
// encoder ask the same table.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

// The limited fields, named as in `radio_data` (`rx_frequency` is the header's). An array field
// has one limit for each of its elements.
enum class ValueField {
  dtmf_digits,
  dtmf_digit_ms,
  dtmf_gap_ms,
  repeater_delay_ms,
  timer_seconds,
  timer_aux,
  five_tone_freq,
  five_tone_ms,
  five_tone_gap_ms,
  paging_tone,
  call_mask,
  call_alert,
  rx_squelch_type,
  tx_squelch_type,
  rx_tone,
  tx_tone,
  rx_code,
  tx_code,
  model_family,
  model_variant,
  factory_bytes,
  carried_bytes,
  rx_frequency,
};

// A table whose column 1 a value must be found in.
enum class ValueTable { none, ncg, paging };

// One way for a value to be allowed: inside `lowest`..`highest` (ends included), a whole multiple
// of `step`, and, with a table, one of its tones or codes. `step` 0 allows fractions (kHz).
struct ValueRule {
  std::int32_t lowest;
  std::int32_t highest;
  std::int32_t step;
  ValueTable table;
};

// A value is allowed when it is 0 and `blank_allowed`, one of `values`, or allowed by one of the
// rules.
struct ValueLimit {
  std::string_view field;
  std::string_view unit;  // "ms", "s", "tenths of Hz", "kHz", or empty
  bool blank_allowed = false;
  std::span<const std::int32_t> values;
  std::array<ValueRule, 2> rules{};
  std::size_t rule_count = 0;

  std::span<const ValueRule> rule_list() const { return {rules.data(), rule_count}; }
};

// The band of a model, in tenths of MHz; 0 to 0 for a blank board.
struct BandLimits {
  std::int16_t lower;
  std::int16_t upper;
};

// The limits of `field` on a radio: the timers depend on whether it is a talk-back radio, the
// receive frequencies on its band.
ValueLimit value_limit_of(ValueField field, bool talkback, BandLimits band);
ValueLimit value_limit_of(ValueField field, const radio_data& d);

bool value_allowed(const ValueLimit& limit, double value);
inline bool value_allowed(ValueField field, double value, const radio_data& d) {
  return value_allowed(value_limit_of(field, d), value);
}

// The allowed values in words, for a refusal: "50 to 1000 in steps of 50 ms".
std::string allowed_text(const ValueLimit& limit);

// The band of the model with these codes, or nothing for a pair that names no model.
std::optional<BandLimits> model_band(std::int16_t family, std::int16_t variant);

// A model number text that decoding gives for some family and variant, or that the technician
// may enter.
bool model_number_known(std::string_view model_number);

// A model number text as decoding gives it for the family and variant, or as the technician may
// enter it for them.
bool model_number_agrees(std::string_view model_number, std::int16_t family, std::int16_t variant);

// The paging tones (tenths of Hz) that the radio's decoder cannot tell from its own frequencies.
bool paging_tone_forbidden(std::int32_t tone);

}  // namespace orvk20::codeplug
