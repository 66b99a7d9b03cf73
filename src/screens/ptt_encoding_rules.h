#pragma once
// The values the PTT ENCODING screen takes: the 5-tone sequence, filled from tone 1 up without
// gaps, the times in milliseconds, the DTMF digit sequence and each channel's encoding.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codeplug/radio_data.h"
#include "codeplug/value_limits.h"
#include "screens/value_entry.h"

namespace orvk20::screens {

inline constexpr int kFiveTones = 5;
using FiveTones = std::array<std::int32_t, kFiveTones>;  // tenths of Hz; 0 = blank

// Tone i (from 0) may be blanked when it is the last or the one after it is blank, and set when
// it is the first or the one before it is set.
bool five_tone_may_be_blanked(int i, const FiveTones& tones);
bool five_tone_may_be_set(int i, const FiveTones& tones);

// 850.0-2050.0 Hz in steps of 50 Hz, or a paging tone table tone up to 1433.4 Hz. A tone typed
// with more decimals is on no step, and a table tone, to the nearest tenth, only when typed
// within 288.5-1433.4 Hz.
bool five_tone_allowed(const TypedUnits& typed);

// UP or DOWN on tone i: from a blank tone to 850.0 or 2050.0 Hz, otherwise by 50 Hz within
// 850.0-2050.0 Hz (a tone off the 50 Hz steps goes to 850.0 Hz). Nothing when a blank tone may
// not be set.
std::optional<std::int32_t> step_five_tone(int i, const FiveTones& tones, bool up);

// The times: `five_tone_ms`, `five_tone_gap_ms`, `dtmf_digit_ms`, `dtmf_gap_ms` and
// `repeater_delay_ms`. A step is 50 ms, kept within the field's range.
bool milliseconds_allowed(codeplug::ValueField field, std::int32_t ms);
std::int32_t step_milliseconds(codeplug::ValueField field, std::int32_t ms, bool up);

bool dtmf_digit(std::int32_t code);

// A typed digit sequence as it is kept: the digits up to the first blank, filled with blanks to
// ten characters; nothing when a character is neither a digit nor a blank.
std::optional<std::string> digit_sequence_entry(std::string_view text);

// The stored digits as shown, a blank for every code that is not a digit.
std::string digit_sequence_text(const std::array<std::int32_t, 10>& digits);

enum class PttEncoding { none, dtmf_ani, five_tone };
// 5-tone wins where a channel has both flags.
PttEncoding ptt_encoding(const codeplug::radio_data& d, int channel);
void set_ptt_encoding(codeplug::radio_data& d, int channel, PttEncoding encoding);

}  // namespace orvk20::screens
